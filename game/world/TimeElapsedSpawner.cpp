/*
 * Carries out one order of enemies as a routine that takes instances from the pool registry. The
 * active flag is raised inside the routine and lowered at its end, so whoever stops the routine
 * early must lower the flag too.
 */
#include "game/world/TimeElapsedSpawner.h"

#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/world/PoolManager.h"

namespace game {

namespace {
// Without a game manager the curves are read at time 0.
float RunElapsedTime() { return GameManager::instance ? GameManager::instance->TimeElapsed() : 0.0f; }
}  // namespace

void TimeElapsedSpawner::OnFirstFrame() {
  m_isActive = false;
  m_enemySpawnCoroutine = {};
}

void TimeElapsedSpawner::Spawn(std::int32_t enemyCount) {
  if (m_isActive) {
    StopRoutine(m_enemySpawnCoroutine);
    // A stopped routine never reaches its own reset of the flag.
    m_isActive = false;
  }
  m_enemySpawnCoroutine = StartRoutine(EnemySpawnRoutine(enemyCount));
}

void TimeElapsedSpawner::StopSpawnCoroutine() {
  if (m_isActive && m_enemySpawnCoroutine) {
    StopRoutine(m_enemySpawnCoroutine);
    m_isActive = false;
  }
}

void TimeElapsedSpawner::SpawnEnemy() {
  if (!PoolManager::instance) return;
  const engine::Transform& transform = GetTransform();
  PoolManager::instance->SpawnPooledObject(m_enemyPrefab.Get(), transform.Position(), transform.Rotation());
}

// The first enemy comes at once; the last one's wait still counts as active.
engine::Routine TimeElapsedSpawner::EnemySpawnRoutine(std::int32_t enemyCount) {
  m_isActive = true;
  std::int32_t counter = 0;
  if (enemyCount <= 0) {
    m_isActive = false;
    co_return;
  }
  while (true) {
    // With 3 enemies and waits of 2 seconds, they come at 0, 2 and 4, and the order ends at 6.
    const float wait = m_TimeBetweenSpawnsCurve.Evaluate(RunElapsedTime());
    SpawnEnemy();
    co_await engine::WaitForSeconds{wait};
    ++counter;
    if (counter >= enemyCount) {
      m_isActive = false;
      co_return;
    }
  }
}

}  // namespace game
