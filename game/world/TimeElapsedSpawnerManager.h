#pragma once
// Shares enemies out among the spawn points by the run's elapsed time. Every
// SPAWNERS_CHECK_REFRESH_RATE seconds of game time during a run it checks whether enough spawn points
// are idle; if so it draws a bracket (a random number of enemies, each drawn to a spawn point by the
// cumulative weights of their curves) and orders every spawn point to produce its running total.
// Hears GameManager.OnGameStart (start spawning) and GameManager.OnGameOver (stop at once).
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/world/TimeElapsedSpawner.h"

namespace game {

class TimeElapsedSpawnerManager : public engine::Component {
public:
  static constexpr float SPAWNERS_CHECK_REFRESH_RATE = 2.0f;  // seconds of game time between checks

  void StartSpawning();
  void StopSpawning();  // stops every running spawn point; enemies on the road stay

  void CheckLevelState();  // a new bracket when at least (spawn points - cut) of them are idle
  void PopulateBracket();
  void FillCumulativeSpawnChances();
  void FillBracketEnemyCounterArray(std::int32_t bracketSize);
  // One draw r in [0, 1]: counts it for the first spawn point whose cumulative weight reaches r and
  // returns that index, or -1 for a lost draw (r above every cumulative weight).
  int CountDraw(float r);
  void OrderSpawn();  // every spawn point gets its running total, in list order

  bool CanSpawn() const { return m_canSpawn; }
  std::int32_t NumberOfBracketToCut() const { return m_numberOfBracketToCut; }
  // Enemies allotted to each spawn point since set-up: running totals, never cleared.
  const std::vector<std::int32_t>& BracketsEnemyCounter() const { return m_bracketsEnemyCounterArray; }
  const std::vector<float>& CumulativeSpawnChances() const { return m_cumulativeSpawnChanceArray; }

  // Authored values.
  std::vector<engine::Ref<TimeElapsedSpawner>> m_spawnerList;  // the order the draws use
  std::int32_t m_minSizeBracket = 1;                           // inclusive
  std::int32_t m_maxSizeBracket = 20;                          // exclusive
  std::int32_t m_numberOfBracketToCut = 2;  // spawn points that may still run when a bracket starts
  // Seconds the check timer has counted at launch: at SPAWNERS_CHECK_REFRESH_RATE the first check is
  // due at once, so a run started at any moment gets its first bracket on its first frame.
  float m_timerAtLaunch = 0.0f;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  bool m_canSpawn = false;
  float m_timer = 0.0f;  // seconds of game time since the last check; runs while not spawning too
  std::vector<std::int32_t> m_bracketsEnemyCounterArray;
  std::vector<float> m_cumulativeSpawnChanceArray;
};

}  // namespace game
