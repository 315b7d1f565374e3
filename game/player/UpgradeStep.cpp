/*
 * Turns a saved step into a stat: one function fetches the step and forces it into the track, the
 * other looks up its value.
 */
#include "game/player/UpgradeStep.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "game/progression/GameStateManager.h"

namespace game {

int StoredUpgradeStep(const WeaponUpgradeData& track, const engine::Object* context) {
  if (!GameStateManager::IsReady()) return 0;
  const int stored = GameStateManager::GameState().GetUpgradeIndex(track.m_uniqueId);
  // With 5 steps a stored 7 becomes 4. The inner max keeps the upper bound at 0 for an empty
  // track, as std::clamp needs its bounds in order.
  const int step = std::clamp(stored, 0, std::max(track.GetNumberOfUpgrades() - 1, 0));
  if (step != stored) {
    engine::Log::Error(fmt::format("Upgrades: stored step {} of upgrade track {} lies outside its {} steps; step {} is used",
                                   stored, track.m_uniqueId, track.GetNumberOfUpgrades(), step),
                       context);
  }
  return step;
}

float UpgradeValueAt(const WeaponUpgradeData& track, int step) {
  const int count = track.GetNumberOfUpgrades();
  if (count == 0) return 0.0f;
  return track.GetUpgradeValue(std::clamp(step, 0, count - 1));
}

}  // namespace game
