#pragma once
// Scene: owns every scene object, drives the frame loop and the components' lifecycle (see
// Component.h for the moments and their order), owns the clock, the routines, the seeded random
// source and the scene systems (input, physics, render, audio).
//
// Scene order is the order in which components were added; authored scenes add them as they are
// listed, so the authoring decides orders such as which listener of an event subscribes first.
// Structural changes are safe at any moment: destroys wait for the end of the frame, and
// components added during a traversal are not visited by it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

class Template;

class Scene {
public:
  explicit Scene(std::string name = "Main", std::uint32_t seed = 0);
  ~Scene();  // tears the scene down: disables, then destroys every component and object
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& GetName() const { return m_name; }

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Builds a fresh instance of the template under parent; lifecycle runs if it ends up active.
  SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr, bool active = true);
  SceneObject& Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                           SceneObject* parent = nullptr, bool active = true);
  void Destroy(SceneObject& object);  // takes effect at the end of the frame, with its subtree
  void Destroy(Component& component);  // the component only, at the end of the frame

  void Load();  // creation, then enabling, of everything authored so far; first frames follow
  bool IsLoaded() const { return m_loaded; }
  void Frame(float realStep = Time::FIXED_FRAME_STEP);  // one whole frame, in engine order

  Time& GetTime() { return m_time; }
  Random& GetRandom() { return m_random; }
  RoutineScheduler& GetRoutines() { return m_routines; }

  template <class S, class... Args>
  S& AddSystem(Args&&... args);
  template <class S>
  S* GetSystem() const;

  const std::vector<SceneObject*>& Roots() const { return m_roots; }
  SceneObject* Find(const std::string& name) const;        // first active object of that name
  SceneObject* FindWithTag(const std::string& tag) const;  // first active object with that tag
  template <class T>
  T* FindComponent(bool includeInactive = false) const;

  // Asks the owner of the scene (the application) to load a scene by name after this frame.
  void RequestLoad(std::string sceneName) { m_pendingLoad = std::move(sceneName); }
  const std::string& PendingLoad() const { return m_pendingLoad; }

  std::uint64_t TransformEpoch() const { return m_transformEpoch; }
  void BumpTransformEpoch() { ++m_transformEpoch; }
  std::size_t ObjectCount() const { return m_objects.size(); }
  std::uint64_t ObjectsCreated() const { return m_objectsCreated; }  // since the scene began
  std::uint64_t ObjectsDestroyed() const { return m_objectsDestroyed; }

  // Contact delivery, for the physics system: every enabled component of the target hears it.
  void SendTriggerContact(SceneObject& target, Collider& other);
  void SendCollisionContact(SceneObject& target, const Collision& collision);

private:
  friend class SceneObject;
  friend class Component;

  SceneObject& NewObject(std::string name, SceneObject* parent, bool activeSelf);
  void RegisterComponent(Component& component);
  void ReserveForComponents();
  void ActivateSubtree(SceneObject& root);
  void DeactivateSubtree(SceneObject& root);
  void CreateAndEnable(std::vector<Component*>& components);
  void Enable(Component& component);
  void Disable(Component& component);
  void UpdateRunning(const Component& component);  // its byte in m_running
  // The first index from `from` on whose byte has one of `calls`, or m_running.size().
  std::size_t NextRunning(std::size_t from, std::uint8_t calls) const;
  bool ShouldBeLive(const Component& component) const;
  static void SortByOrder(std::vector<Component*>& components);
  void CollectSubtree(SceneObject& root, std::vector<Component*>& out, bool activeOnly) const;
  std::vector<Component*>& Scratch();
  void ReleaseScratch() { --m_scratchDepth; }
  void RunFirstFrames();
  void FlushDestroys();
  void DestroyNow(SceneObject& root);
  void DestroyComponentNow(Component& component);
  void FinishDestroy(Component& component);  // OnDestroyed, then its lifelong listening ends
  void MarkDestroyPending(SceneObject& object);
  void Teardown();

  std::string m_name;
  Time m_time;
  Random m_random;
  RoutineScheduler m_routines{m_time};
  std::vector<std::unique_ptr<SceneSystem>> m_systems;
  // What GetSystem found for each type asked for (nullptr too), so that the components asking every
  // frame pay a pointer compare, not a search by type; emptied when a system is added. Its room is
  // made with the scene: asking for a further type finds the system without keeping it.
  struct FoundSystem {
    const void* type = nullptr;  // &SYSTEM_TYPE<S>
    void* system = nullptr;      // an S*, or nullptr
  };
  static constexpr std::size_t FOUND_SYSTEMS = 16;
  template <class S>
  static constexpr char SYSTEM_TYPE = 0;  // its address names S
  mutable std::vector<FoundSystem> m_foundSystems;
  std::vector<std::unique_ptr<SceneObject>> m_objects;
  std::vector<SceneObject*> m_roots;
  std::vector<Component*> m_components;  // scene order; destroyed ones are nulled, then compacted
  // Per entry of m_components, the calls a frame makes to it (RUNS_FRAME, RUNS_PHYSICS_STEP): while
  // it is live and past its first frame, those its class has (see Component::OnFrame). The frame
  // reads these bytes, not the components: a pool of inactive objects, or colliders that have no
  // OnFrame, cost a byte each, not a call and a visit to memory of their own.
  static constexpr std::uint8_t RUNS_FRAME = 1;
  static constexpr std::uint8_t RUNS_PHYSICS_STEP = 2;
  std::vector<std::uint8_t> m_running;
  std::vector<Component*> m_firstFrameQueue;
  std::vector<SceneObject*> m_pendingObjectDestroys;
  std::vector<Component*> m_pendingComponentDestroys;
  // One buffer per nesting level of activations (an OnEnabled may activate another subtree).
  std::vector<std::unique_ptr<std::vector<Component*>>> m_scratch;
  std::uint64_t m_nextOrder = 0;
  std::size_t m_scratchDepth = 0;
  std::string m_pendingLoad;
  std::uint64_t m_transformEpoch = 0;
  std::uint64_t m_objectsCreated = 0;
  std::uint64_t m_objectsDestroyed = 0;
  bool m_loaded = false;
  bool m_tearingDown = false;
};

template <class S, class... Args>
S& Scene::AddSystem(Args&&... args) {
  auto system = std::make_unique<S>(std::forward<Args>(args)...);
  S& added = *system;
  m_systems.push_back(std::move(system));
  m_foundSystems.clear();  // a type found missing may be this one
  return added;
}

template <class S>
S* Scene::GetSystem() const {
  const void* type = &SYSTEM_TYPE<S>;
  for (const FoundSystem& known : m_foundSystems) {
    if (known.type == type) return static_cast<S*>(known.system);
  }
  S* found = nullptr;
  for (const auto& system : m_systems) {
    if ((found = dynamic_cast<S*>(system.get()))) break;
  }
  if (m_foundSystems.size() < FOUND_SYSTEMS) m_foundSystems.push_back({type, found});
  return found;
}

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
  for (SceneObject* root : m_roots) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace engine
