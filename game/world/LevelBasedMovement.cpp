/*
 * Samples the curve again each frame, so a change of level index also changes the speed of objects
 * already moving.
 */
#include "game/world/LevelBasedMovement.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/world/LevelManager.h"

namespace game {

void LevelBasedMovement::OnFrame() {
  if (!LevelManager::instance) return;
  m_scaledSpeed = m_speedScaler.Evaluate(static_cast<float>(LevelManager::instance->CurrentLevelIndex()));
  GetTransform().Translate(engine::Vector3(0.0f, 0.0f, -1.0f) * (m_scaledSpeed * GetTime().DeltaTime()));
}

}  // namespace game
