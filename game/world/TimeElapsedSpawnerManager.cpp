/*
 * Turns elapsed game time into spawn orders. The game-start event opens a gate, a timer then
 * triggers idle counts, and enough idle spawn points start a bracket. A bracket is a fixed chain:
 * weights at the current run time, draws counted against them, then orders. Its steps share two
 * arrays whose slots match the spawner list by index; they get their size on the first frame, so
 * the list must not shrink after that.
 */
#include "game/world/TimeElapsedSpawnerManager.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

namespace game {

void TimeElapsedSpawnerManager::OnEnabled() {
  Listen<&TimeElapsedSpawnerManager::StartSpawning>(GameManager::OnGameStart);
  Listen<&TimeElapsedSpawnerManager::StopSpawning>(GameManager::OnGameOver);
}

void TimeElapsedSpawnerManager::OnFirstFrame() {
  m_timer = m_timerAtLaunch;
  const auto spawnerCount = static_cast<std::int32_t>(m_spawnerList.size());
  if (spawnerCount > 0) {
    m_bracketsEnemyCounterArray.assign(m_spawnerList.size(), 0);
    m_cumulativeSpawnChanceArray.assign(m_spawnerList.size(), 0.0f);
  }
  // A cut equal to the number of spawn points is kept: a bracket then starts at every check.
  if (m_numberOfBracketToCut > spawnerCount) {
    m_numberOfBracketToCut = spawnerCount - 1;
  } else if (m_numberOfBracketToCut < 0) {
    m_numberOfBracketToCut = 0;
  }
}

void TimeElapsedSpawnerManager::OnFrame() {
  // The test is strict and runs before this frame's time is added, so a timer at exactly 2.0 is
  // due one frame later.
  if (m_canSpawn && m_timer > SPAWNERS_CHECK_REFRESH_RATE) {
    CheckLevelState();
    m_timer = 0.0f;
  }
  m_timer += GetTime().DeltaTime();
}

void TimeElapsedSpawnerManager::StartSpawning() { m_canSpawn = true; }

void TimeElapsedSpawnerManager::StopSpawning() {
  m_canSpawn = false;
  for (const auto& spawner : m_spawnerList) {
    if (spawner) spawner->StopSpawnCoroutine();
  }
}

void TimeElapsedSpawnerManager::CheckLevelState() {
  // An empty list never passes: with a cut of 0, "0 idle >= 0 - 0" would start a bracket of nothing
  // every check and spend random draws on it.
  if (m_spawnerList.empty()) return;
  std::int32_t idle = 0;
  for (const auto& spawner : m_spawnerList) {
    if (!spawner || !spawner->IsActive()) ++idle;
  }
  const auto spawnerCount = static_cast<std::int32_t>(m_spawnerList.size());
  // With 5 spawn points and a cut of 2, 3 idle ones are enough; an empty reference counts as idle.
  if (idle >= spawnerCount - m_numberOfBracketToCut) PopulateBracket();
}

void TimeElapsedSpawnerManager::PopulateBracket() {
  const std::int32_t bracketSize = GetRandom().Range(m_minSizeBracket, m_maxSizeBracket);
  FillCumulativeSpawnChances();
  FillBracketEnemyCounterArray(bracketSize);
  OrderSpawn();
}

void TimeElapsedSpawnerManager::FillCumulativeSpawnChances() {
  const float elapsed = GameManager::instance ? GameManager::instance->TimeElapsed() : 0.0f;
  float cumulative = 0.0f;
  for (std::size_t j = 0; j < m_cumulativeSpawnChanceArray.size(); ++j) {
    const TimeElapsedSpawner* spawner = m_spawnerList[j].Get();
    if (spawner) cumulative += spawner->SpawnRateCurve().Evaluate(elapsed);
    // An empty reference repeats the sum before it. Weights 0.2, 0.5 and none give 0.2, 0.7, 0.7:
    // a draw of 0.6 stops at index 1, and 0.9 is lost.
    m_cumulativeSpawnChanceArray[j] = cumulative;
  }
}

void TimeElapsedSpawnerManager::FillBracketEnemyCounterArray(std::int32_t bracketSize) {
  for (std::int32_t i = 0; i < bracketSize; ++i) CountDraw(GetRandom().Range(0.0f, 1.0f));
}

int TimeElapsedSpawnerManager::CountDraw(float r) {
  for (std::size_t j = 0; j < m_cumulativeSpawnChanceArray.size(); ++j) {
    if (r <= m_cumulativeSpawnChanceArray[j]) {
      ++m_bracketsEnemyCounterArray[j];
      return static_cast<int>(j);
    }
  }
  return -1;
}

void TimeElapsedSpawnerManager::OrderSpawn() {
  for (std::size_t j = 0; j < m_bracketsEnemyCounterArray.size(); ++j) {
    // Spawn points still running get an order too, which cuts their current one short.
    if (m_spawnerList[j]) m_spawnerList[j]->Spawn(m_bracketsEnemyCounterArray[j]);
  }
}

}  // namespace game
