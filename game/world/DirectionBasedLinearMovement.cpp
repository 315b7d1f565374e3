/*
 * Scales the object's current forward vector by speed times frame time, so turning the object
 * bends its path.
 */
#include "game/world/DirectionBasedLinearMovement.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void DirectionBasedLinearMovement::Move() {
  engine::Transform& transform = GetTransform();
  transform.Translate(transform.Forward() * (m_movementSpeed * GetTime().DeltaTime()));
}

}  // namespace game
