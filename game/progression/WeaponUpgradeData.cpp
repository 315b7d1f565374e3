/*
 * Reads the size and the step values of an upgrade track.
 */
#include "game/progression/WeaponUpgradeData.h"

#include <cassert>

namespace game {

int WeaponUpgradeData::GetNumberOfUpgrades() const { return static_cast<int>(m_upgradeStateList.size()); }

float WeaponUpgradeData::GetUpgradeValue(int upgradeIndex) const {
  // Builds with NDEBUG drop this check, and an empty track has no valid index.
  assert(upgradeIndex >= 0 && upgradeIndex < GetNumberOfUpgrades() && "keep the step within the track");
  return m_upgradeStateList[static_cast<std::size_t>(upgradeIndex)].m_upgradeStatValue;
}

}  // namespace game
