#pragma once
// Component: a behaviour on a scene object. The engine calls it at fixed moments; this header is
// the one place where they are defined.
//
//  - OnCreated: once, the first time its object is active in the scene (at load, at instantiation
//    as active, or at the object's first activation), whether or not the component is enabled.
//  - OnEnabled / OnDisabled: each time the component becomes enabled with its object active in the
//    scene, and the reverse. Deactivating an object disables its whole subtree at once, inside the
//    SetActive call, and stops every routine of the subtree's components.
//    When a scene loads, or a subtree becomes active, every component concerned is created first,
//    in scene order, then every one of them is enabled, in scene order.
//  - OnFirstFrame: once, before the component's first OnFrame, at the start of the first frame
//    after it was enabled. A loaded scene's first-frame calls all run after the whole load.
//  - OnFrame every frame, OnPhysicsStep every fixed physics step (both only once OnFirstFrame ran);
//    OnTriggerContact / OnCollisionContact when its object's colliders start touching another.
//  - OnDestroyed: once, when its object (or the component itself) is destroyed at the end of the frame.
//
// Listening: Listen<&T::Method>(event) subscribes the component's Method to event and keeps the
// subscription in the component, so that the engine undoes it and nobody mirrors it by hand.
// Made while the component is enabled (in OnEnabled, or later while it stays so), it is undone right
// after OnDisabled; made while it is not (in OnCreated, or in OnDisabled), it lasts until the
// component is destroyed and is undone right after OnDestroyed. Either way the most recent goes
// first, and what a component listens to again when it is enabled again joins the end of the event's
// list, as a Subscribe would: listeners hear in the order they subscribed. Dropping takes the
// listener out of the event's list as Unsubscribe does, so a raise under way still reaches it (a raise
// runs the list as it stood). The event must outlive the subscriptions to it. Once a component has
// been enabled once, listening as much again allocates nothing in the component (see
// SubscriptionList); the event's own list follows its rule (Event::ReserveListener for pooled ones).
//
// One frame: read input; first-frame calls; the physics steps that are due (OnPhysicsStep, world
// step, contact calls); OnFrame in scene order; routines whose wait is over; render; end-of-frame
// routines; deferred destroys.
#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/events/Event.h"
#include "engine/events/SubscriptionList.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Collider;
struct Collision;
class Scene;
class SceneObject;
class Time;
class Transform;
class Random;

class Component : public Object {
public:
  Component() = default;
  ~Component() override = default;

  SceneObject& GetObject() const { return *m_object; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  Time& GetTime() const;
  Random& GetRandom() const;

  bool IsEnabled() const { return m_enabled; }  // the component's own flag
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return m_live; }

  // Runs the routine's first part now, then returns its handle (see Routine.h).
  // On an object that is not active in the scene nothing runs and the handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

protected:
  // Subscribes this component's Method (a member of its own class or of a base) to event, until it
  // is disabled or, made while it is not enabled, until it is destroyed (see above).
  template <auto Method, class... Args>
  void Listen(Event<Args...>& event) {
    using Owner = typename MemberOwner<decltype(Method)>::Type;
    static_assert(std::is_base_of_v<Component, Owner>, "Listen binds a member function of the listening component");
    assert(dynamic_cast<Owner*>(this) && "Listen binds a member function of the listening component's own class");
    m_subscriptions.Add<Method>(event, static_cast<Owner*>(this),
                                m_live ? SubscriptionList::Scope::WHILE_ENABLED : SubscriptionList::Scope::LIFETIME);
  }

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  // A component whose class leaves these out hears them once; the scene then calls it no more. An
  // override does not call these base versions: that would stop its own calls.
  virtual void OnFrame();
  virtual void OnPhysicsStep();
  virtual void OnTriggerContact(Collider& /*other*/) {}
  virtual void OnCollisionContact(const Collision& /*collision*/) {}  // valid only inside the call
  virtual void OnDestroyed() {}

private:
  friend class Scene;
  friend class SceneObject;

  template <class Member>
  struct MemberOwner;
  template <class Owner, class Function>
  struct MemberOwner<Function Owner::*> {
    using Type = Owner;
  };

  SubscriptionList m_subscriptions;

  SceneObject* m_object = nullptr;  // set once, by SceneObject::AddComponent
  bool m_enabled = true;
  bool m_created = false;
  bool m_live = false;  // OnEnabled has run without a matching OnDisabled
  bool m_firstFrameDone = false;
  bool m_firstFrameQueued = false;
  bool m_destroyPending = false;
  bool m_idleFrame = false;        // its OnFrame is the empty one
  bool m_idlePhysicsStep = false;  // its OnPhysicsStep is the empty one
  std::uint64_t m_order = 0;  // position in scene order
  std::size_t m_sceneIndex = 0;  // its place in the scene's component list
};

}  // namespace engine
