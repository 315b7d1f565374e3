/*
 * Passes a collider's enabling, changes and destruction on to its physics world. While m_world is
 * null the setters just store their values, which AddCollider reads at the next enabling.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletBridge.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (m_world) m_world->RemoveCollider(*this);
}

void Collider::SetTrigger(bool isTrigger) {
  if (m_isTrigger == isTrigger) return;
  m_isTrigger = isTrigger;
  // The flag decides whether the collider may join a body and which Bullet flags it gets, both
  // settled on placement, so it is placed afresh.
  if (m_world) m_world->ReplaceCollider(*this);
}

void Collider::SetCenter(Vector3 center) {
  m_center = center;
  // Without this mark SyncCollider takes a collider on its body's own object to have kept its
  // offset.
  m_centerChanged = true;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (m_world) m_world->QueueCollider(*this);
}

void Collider::OnTransformChanged() {
  if (m_world) m_world->QueueCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return GetObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::Of(GetScene())) world->AddCollider(*this);
}

void Collider::OnDisabled() {
  if (m_world) m_world->RemoveCollider(*this);
}

}  // namespace engine
