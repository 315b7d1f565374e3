/*
 * Adds one fixed-length step to the current position and passes the result to the body instead of
 * writing the transform.
 */
#include "game/world/LinearPhysicMovement.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void LinearPhysicMovement::Move() {
  if (!m_rigidbody) return;
  const engine::Vector3 step = engine::Vector3(0.0f, 0.0f, -1.0f) * (m_movementSpeed * GetTime().FixedDeltaTime());
  m_rigidbody->MovePosition(GetTransform().Position() + step);
}

}  // namespace game
