#pragma once
// Base of the physics-driven movements: takes the rigid body on its object when created and calls
// Move() every physics step. Without a rigid body the kind cannot move (nothing is reported).
// Raises and hears no events.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class PhysicMovement : public engine::Component {
public:
  float m_movementSpeed = 3.0f;  // world units per second of game time

protected:
  virtual void Move() = 0;  // one step of the fixed physics step's length
  void OnCreated() override { m_rigidbody = GetObject().GetComponent<engine::Rigidbody>(); }
  void OnPhysicsStep() override { Move(); }

  engine::Ref<engine::Rigidbody> m_rigidbody;
};

}  // namespace game
