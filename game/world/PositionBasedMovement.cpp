/*
 * Steps the object towards its destination by speed times frame time, so its pace does not depend
 * on the frame rate.
 */
#include "game/world/PositionBasedMovement.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/world/MoveTowards.h"

namespace game {

void PositionBasedMovement::Move() {
  engine::Transform& transform = GetTransform();
  transform.SetPosition(MoveTowards(transform.Position(), m_destination, m_movementSpeed * GetTime().DeltaTime()));
}

}  // namespace game
