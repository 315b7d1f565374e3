#pragma once
// A spawn point: produces its allotted number of enemies one by one at its own world position and
// rotation, through the pool registry, waiting after each one for the time its curve gives at the
// run's elapsed time. A new order cuts the running one short and restarts at once.
// Raises and hears no events; its manager drives it.
#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"

namespace game {

class TimeElapsedSpawner : public engine::Component {
public:
  bool IsActive() const { return m_isActive; }  // true while its spawn routine runs
  const engine::AnimationCurve& SpawnRateCurve() const { return m_spawnRateCurve; }

  void Spawn(std::int32_t enemyCount);  // cuts a running order, then starts this one (0 or less: ends at once)
  void StopSpawnCoroutine();
  void SpawnEnemy();

  // Authored values.
  engine::AnimationCurve m_spawnRateCurve;          // run seconds -> share weight (not normalised)
  engine::AnimationCurve m_TimeBetweenSpawnsCurve;  // run seconds -> seconds of game time after each enemy
  engine::Ref<const engine::Template> m_enemyPrefab;

protected:
  void OnFirstFrame() override;

private:
  engine::Routine EnemySpawnRoutine(std::int32_t enemyCount);

  bool m_isActive = false;
  engine::RoutineHandle m_enemySpawnCoroutine;
};

}  // namespace game
