#pragma once
// The upgrade panel with parts placed in the scene: on its first frame, cell part i shows weapon
// upgrade track i and basic part i shows basic upgrade i (pairing by position). An empty list while
// the catalogue has entries ("... parts list is null"), a count that differs from the catalogue's and
// an empty handle are reported; the unpaired parts stay blank. The parts then follow the game state
// manager's events themselves. Raises and hears nothing.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/progression/UpgradeData.h"
#include "game/ui/shop/BasicUpgradeHandler.h"
#include "game/ui/shop/CellUpgradeHandler.h"

namespace game {

class FixedUpgradeUIBrain : public engine::Component {
public:
  void Init();

  // Authored.
  std::vector<engine::Ref<CellUpgradeHandler>> m_cellUpgradeParts;    // in track order
  std::vector<engine::Ref<BasicUpgradeHandler>> m_basicUpgradeParts;  // in basic upgrade order
  engine::Ref<const UpgradeData> m_upgradeData;

protected:
  void OnFirstFrame() override { Init(); }
};

}  // namespace game
