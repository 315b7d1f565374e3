#pragma once
// An upgrade track (hit-zone range, recovery time): an ordered list of priced steps, each with the
// stat in force while the track is at that step. Step 0 is the starting step; its price is never
// charged. A loaded track always has at least one step.
#include <cstdint>
#include <vector>

#include "game/progression/BuyableObjectData.h"

namespace game {

class WeaponUpgradeData : public BuyableObjectData {
public:
  struct UpgradeState {
    std::int32_t m_price = 0;        // paid to reach this step from the one before
    float m_upgradeStatValue = 0.0f;  // range (world units) or recovery time (seconds, above 0)
  };

  int GetNumberOfUpgrades() const;                // the highest step index is this minus 1
  float GetUpgradeValue(int upgradeIndex) const;  // index in 0 .. count-1: the caller keeps it there

  std::vector<UpgradeState> m_upgradeStateList;
};

}  // namespace game
