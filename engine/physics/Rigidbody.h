#pragma once
// Rigidbody: puts its object under the physics world's control. A dynamic body (the default) falls
// under gravity, is pushed by forces and contacts, and writes its pose back to the transform after
// every step; a kinematic body is moved only by its transform or by MovePosition/MoveRotation, and
// pushes dynamic bodies without being pushed. The solid colliders on its object and on children
// without a closer body make up its shape. Setting the transform by hand teleports the body,
// keeping its velocity. A disabled body (or one on an inactive object) keeps no velocity: once
// enabled again it starts from its transform's pose at rest, unless a velocity was set meanwhile.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformObserver.h"

class btCompoundShape;
class btEmptyShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  FORCE,            // newtons, spread over the next step (mass matters)
  IMPULSE,          // newton-seconds, at once: velocity changes by impulse / mass
  VELOCITY_CHANGE,  // units per second, at once, whatever the mass
};

class Rigidbody final : public Component, private TransformObserver {
public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return m_mass; }  // kilograms; values below a small minimum are raised to it
  void SetMass(float mass);
  bool UseGravity() const { return m_useGravity; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return m_isKinematic; }
  void SetKinematic(bool isKinematic);

  // Forces on a kinematic body are ignored. Torques are about the body's centre.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::FORCE);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::FORCE);

  Vector3 Velocity() const;  // units per second
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 angularVelocity);

  // Moves the body to this world pose at the next physics step, through the physics world: a
  // kinematic body sweeps there (pushing dynamic bodies on the way), a dynamic one is placed there.
  // The transform follows after that step.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;  // a dynamic body at rest for a while stops being simulated
  void WakeUp();

protected:
  void OnEnabled() override;
  void OnDisabled() override;

private:
  friend class PhysicsWorld;

  void OnTransformChanged() override;
  void ApplyMassProperties();
  void ApplyGravity();

  float m_mass = 1.0f;
  bool m_useGravity = true;
  bool m_isKinematic = false;

  // Bullet state, owned here; the world adds and removes the body (see PhysicsWorld).
  std::unique_ptr<btEmptyShape> m_emptyShape;   // the shape while no collider is attached
  std::unique_ptr<btCompoundShape> m_compound;  // the shape while several colliders are attached
  std::unique_ptr<btRigidBody> m_body;
  PhysicsWorld* m_world = nullptr;  // the world it is registered with; it outlives every body
  std::vector<Collider*> m_colliders;  // attached solid colliders, in attachment order
  bool m_inBulletWorld = false;
  std::uint64_t m_registration = 0;  // order of the current registration
  bool m_queued = false;             // in the world's dirty list
  bool m_moveQueued = false;         // in the world's list of pending moves
  bool m_shapeDirty = false;      // attached colliders changed: rebuild the shape before the next use
  bool m_offsetsDirty = false;    // an attached collider moved relative to the body
  int m_filterLayer = -1;         // layer the body was filtered with
  // The body frame relative to the object (with one collider: that collider's centre).
  Vector3 m_offsetPosition;
  Quaternion m_offsetRotation;
  // The object's world pose as the world last saw or wrote it: any other pose is a teleport.
  Vector3 m_syncedPosition;
  Quaternion m_syncedRotation;
  bool m_hasMovePosition = false;
  bool m_hasMoveRotation = false;
  Vector3 m_movePosition;
  Quaternion m_moveRotation;
  bool m_movedThisStep = false;
  Vector3 m_stepStartVelocity;  // linear velocity when the current step began (contact reports)
  bool m_activeAtStepStart = false;
};

}  // namespace engine
