#pragma once
// Collider: the shape of an object for the physics world (abstract; see BoxCollider, SphereCollider,
// CapsuleCollider). It follows its object's transform and scale, registers with the scene's
// PhysicsWorld while it is enabled on an active object, and takes part in nothing otherwise.
// A solid collider with a Rigidbody on its object or a parent moves with that body; a trigger never
// pushes anything, it only reports what starts touching it (Component::OnTriggerContact).
#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformObserver.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component, private TransformObserver {
public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return m_isTrigger; }
  void SetTrigger(bool isTrigger);
  Vector3 Center() const { return m_center; }  // offset from the object's origin, local units
  void SetCenter(Vector3 center);
  // The Rigidbody on this object or the nearest parent that has one (enabled or not), or nullptr.
  Rigidbody* AttachedRigidbody() const;

  // World pose of the shape's centre and its world-sized shape, as the world last synced them
  // (valid while registered with a world).
  const Vector3& WorldCenter() const { return m_worldCenter; }
  const Quaternion& WorldRotation() const { return m_worldRotation; }
  const ShapeGeometry& WorldGeometry() const { return m_geometry; }

protected:
  // The shape at the given world scale of the object.
  virtual ShapeGeometry ScaledGeometry(const Vector3& lossyScale) const = 0;
  // Concrete colliders call this when their size changes, so the world rebuilds the shape.
  void ShapeChanged();

  void OnEnabled() override;
  void OnDisabled() override;

private:
  void OnTransformChanged() override;

  friend class PhysicsWorld;
  friend class Rigidbody;

  // Where the collider stands in its world.
  enum class Placement { NONE, STANDALONE, IN_BODY, PARKED };

  bool m_isTrigger = false;
  Vector3 m_center;

  // Owned by the world while registered (m_world set); see PhysicsWorld for the rules.
  PhysicsWorld* m_world = nullptr;  // the world it is registered with; it outlives every collider
  Rigidbody* m_body = nullptr;      // the body whose shape it is part of (IN_BODY only)
  Placement m_placement = Placement::NONE;
  std::unique_ptr<btCollisionShape> m_shape;
  std::unique_ptr<btCollisionObject> m_standalone;  // its own world object when not part of a body
  ShapeGeometry m_geometry;                         // what m_shape was built from
  Vector3 m_worldCenter;
  Quaternion m_worldRotation;
  std::uint64_t m_sequence = 0;  // order of first registration: sorts query results and contacts
  bool m_hasSequence = false;
  std::uint64_t m_registration = 0;  // order of the current registration
  bool m_queued = false;             // in the world's dirty list
  bool m_centerChanged = false;      // SetCenter since the last sync
  int m_filterLayer = -1;        // layer its standalone object was filtered with
  // Its standalone object stands in the world's query tree instead of Bullet's broadphase: no body
  // can pair with it, so the bodies' pair searches need not visit it (see PhysicsWorld::SetsAside).
  bool m_setAside = false;
};

}  // namespace engine
