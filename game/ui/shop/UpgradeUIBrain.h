#pragma once
// The upgrade panel built from two templates: on its first frame it reports missing references, then
// clones one cell-gauge part per weapon upgrade track and one basic part per basic upgrade, in
// catalogue order, as the last children of the container, and initialises each from the live game
// state. The parts then follow the game state manager's events themselves. Raises and hears nothing.
// Without the container or the catalogue nothing is built; without one template, that kind of part.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/progression/UpgradeData.h"

namespace game {

class UpgradeUIBrain : public engine::Component {
public:
  void InitializeUpgradeParts();  // the cell-gauge parts, then the basic parts
  void InitializeCellGaugeParts();
  void InitializeBasicUpgradeParts();

  // Authored.
  engine::Ref<engine::SceneObject> m_containerReference;         // receives the parts as children
  engine::Ref<const engine::Template> m_upgradeBasicPrefab;      // BasicUpgradeHandler on its root
  engine::Ref<const engine::Template> m_upgradeCellGaugePrefab;  // CellUpgradeHandler on its root
  engine::Ref<const UpgradeData> m_upgradeData;

protected:
  void OnFirstFrame() override;
};

}  // namespace game
