/*
 * Scales a constant direction by speed and frame time, so the frame rate does not alter the speed.
 */
#include "game/world/LinearMovement.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void LinearMovement::Move() {
  GetTransform().Translate(engine::Vector3(0.0f, 0.0f, -1.0f) * (m_movementSpeed * GetTime().DeltaTime()));
}

}  // namespace game
