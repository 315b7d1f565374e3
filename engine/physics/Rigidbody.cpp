/*
 * Wraps one Bullet rigid body as a component and keeps its mass, gravity and kinematic state
 * consistent. The Bullet body exists from construction, so setters work before any world is
 * joined; enabling registers it with the scene's PhysicsWorld, disabling or destruction takes it
 * out. Velocity and force calls reach Bullet at once, while transform changes and MovePosition /
 * MoveRotation are only queued for the world to apply.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletBridge.h"
#include "engine/physics/bullet/BulletHeap.h"

namespace engine {

using namespace bullet_bridge;

namespace {
constexpr float MIN_MASS = 1e-6f;        // kilograms: Bullet takes a zero mass for a static body
constexpr float ANGULAR_DAMPING = 0.05f;  // fraction of spin lost per second, so loose limbs settle
constexpr float EMPTY_BODY_RADIUS = 0.5f;  // a body without colliders spins like a ball of this size

// Without colliders the solid-ball formula 2/5 m r² stands in, as an empty shape has no inertia to
// offer: mass 2 gives 0.4 * 2 * 0.25 = 0.2 on each axis.
btVector3 InertiaOf(const btCollisionShape& shape, bool hasColliders, float mass) {
  if (!hasColliders) {
    const float inertia = 0.4f * mass * EMPTY_BODY_RADIUS * EMPTY_BODY_RADIUS;
    return {inertia, inertia, inertia};
  }
  btVector3 inertia(0, 0, 0);
  shape.calculateLocalInertia(mass, inertia);
  return inertia;
}
}  // namespace

Rigidbody::Rigidbody() {
  bullet_heap::Install();
  m_colliders.reserve(4);  // made with the pooled object, not at its first use during a run
  // Bullet keeps only a raw pointer to its shape, so this one must live as long as the body may
  // use it.
  m_emptyShape = std::make_unique<btEmptyShape>();
  const btVector3 inertia = InertiaOf(*m_emptyShape, false, m_mass);
  btRigidBody::btRigidBodyConstructionInfo info(m_mass, nullptr, m_emptyShape.get(), inertia);
  m_body = std::make_unique<btRigidBody>(info);
  m_body->setUserPointer(this);
  m_body->setUserIndex(RIGID_BODY);
  // The world's gravity is applied per body, so that UseGravity can switch it off.
  m_body->setFlags(m_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  m_body->setDamping(0.0f, ANGULAR_DAMPING);
  m_body->setGravity(btVector3(0, 0, 0));
}

Rigidbody::~Rigidbody() {
  if (m_world) m_world->RemoveBody(*this);
}

// Zero or negative masses become MIN_MASS. On a kinematic body the value is just remembered, and
// takes effect once it turns dynamic.
void Rigidbody::SetMass(float mass) {
  m_mass = std::max(mass, MIN_MASS);
  ApplyMassProperties();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  m_useGravity = useGravity;
  ApplyGravity();
  if (!m_isKinematic) m_body->activate(true);
}

void Rigidbody::SetKinematic(bool isKinematic) {
  if (m_isKinematic == isKinematic) return;
  m_isKinematic = isKinematic;
  if (m_world) {
    m_world->BodyKindChanged(*this);
  } else {
    ApplyMassProperties();
  }
}

void Rigidbody::ApplyMassProperties() {
  const btCollisionShape& shape = *m_body->getCollisionShape();
  if (m_isKinematic) {
    m_body->setMassProps(0.0f, btVector3(0, 0, 0));
    // Bullet flags a body of zero mass as static, so that flag is cleared after setMassProps, not
    // before.
    m_body->setCollisionFlags((m_body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
    m_body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    m_body->setCollisionFlags(m_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    m_body->setMassProps(m_mass, InertiaOf(shape, !m_colliders.empty(), m_mass));
    // Forced, because a plain setActivationState does not leave DISABLE_DEACTIVATION, which a
    // formerly kinematic body still has.
    m_body->forceActivationState(ACTIVE_TAG);
    m_body->activate(true);
  }
  m_body->updateInertiaTensor();
}

// Gravity is zero until the body has a world, so this must run again whenever the world, its
// gravity or the kinematic flag changes.
void Rigidbody::ApplyGravity() {
  const bool falls = m_useGravity && !m_isKinematic && m_world;
  m_body->setGravity(falls ? ToBullet(m_world->Gravity()) : btVector3(0, 0, 0));
}

// FORCE accumulates until the step, IMPULSE changes velocity at once divided by mass (10 on mass 2
// adds 5), VELOCITY_CHANGE ignores mass.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (m_isKinematic) return;
  switch (mode) {
    case ForceMode::FORCE:
      m_body->applyCentralForce(ToBullet(force));
      break;
    case ForceMode::IMPULSE:
      m_body->applyCentralImpulse(ToBullet(force));
      break;
    case ForceMode::VELOCITY_CHANGE:
      m_body->setLinearVelocity(m_body->getLinearVelocity() + ToBullet(force));
      break;
  }
  m_body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (m_isKinematic) return;
  // The spin a torque gives depends on the shape: build it now if colliders just arrived.
  if (m_world && m_shapeDirty) m_world->RebuildBody(*this);
  // Bullet turns a torque impulse into spin through the world-space inertia, which must match the
  // current rotation.
  m_body->updateInertiaTensor();
  switch (mode) {
    case ForceMode::FORCE:
      m_body->applyTorque(ToBullet(torque));
      break;
    case ForceMode::IMPULSE:
      m_body->applyTorqueImpulse(ToBullet(torque));
      break;
    case ForceMode::VELOCITY_CHANGE:
      m_body->setAngularVelocity(m_body->getAngularVelocity() + ToBullet(torque));
      break;
  }
  m_body->activate(true);
}

Vector3 Rigidbody::Velocity() const { return FromBullet(m_body->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 velocity) {
  m_body->setLinearVelocity(ToBullet(velocity));
  if (!m_isKinematic) m_body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const { return FromBullet(m_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  m_body->setAngularVelocity(ToBullet(angularVelocity));
  if (!m_isKinematic) m_body->activate(true);
}

// Only the last target set before a step counts; position and rotation have separate flags, so
// either can be moved alone.
void Rigidbody::MovePosition(Vector3 position) {
  m_movePosition = position;
  m_hasMovePosition = true;
  if (m_world) m_world->QueueMove(*this);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  m_moveRotation = rotation.Normalized();
  m_hasMoveRotation = true;
  if (m_world) m_world->QueueMove(*this);
}

// A body that merely wants to deactivate still counts as awake.
bool Rigidbody::IsSleeping() const { return m_body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (!m_isKinematic) m_body->activate(true);
}

void Rigidbody::OnTransformChanged() {
  if (m_world) m_world->QueueBody(*this);
}

void Rigidbody::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::Of(GetScene())) world->AddBody(*this);
}

void Rigidbody::OnDisabled() {
  if (m_world) m_world->RemoveBody(*this);
}

}  // namespace engine
