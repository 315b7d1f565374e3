/*
 * Places a pooled kill effect above an enemy at a random roll.
 */
#include "game/player/HitFx.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/world/PoolManager.h"

namespace game {

void SpawnEnemyHitFx(const engine::Template* fx, const engine::SceneObject& enemy, engine::Random& random) {
  if (!fx || !PoolManager::instance) return;
  const engine::Vector3 position = enemy.GetTransform().Position() + engine::Vector3(0.0f, FX_POSITION_OFFESET, 0.0f);
  // Drawn only after the checks above, so a skipped effect does not advance the caller's random
  // sequence.
  const float angle = random.Range(0.0f, 360.0f);
  PoolManager::instance->SpawnPooledObject(fx, position, engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

}  // namespace game
