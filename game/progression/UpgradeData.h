#pragma once
// The upgrade panel's catalogue: the weapon upgrade tracks and the basic upgrades, in panel order,
// which is also the order of the records in a new save.
#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "game/progression/BasicUpgradeData.h"
#include "game/progression/WeaponUpgradeData.h"

namespace game {

class UpgradeData : public engine::Object {
public:
  const WeaponUpgradeData* GetUpgradeData(int upgradeId) const;            // nullptr when no track has it
  const BasicUpgradeData* GetBasicUpgradeData(int basicUpgradeId) const;  // nullptr when none has it

  std::vector<std::unique_ptr<WeaponUpgradeData>> m_upgradeDataList;
  std::vector<std::unique_ptr<BasicUpgradeData>> m_basicUpgradeDataList;
};

}  // namespace game
