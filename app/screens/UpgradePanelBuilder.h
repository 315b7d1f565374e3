#pragma once
// The upgrade panel on the main-menu canvas, over the title screen: one cell-gauge part per weapon
// upgrade track and one basic part per basic upgrade (the extra heart), cloned by the UpgradeUIBrain
// from the "cellGaugePart" and "basicPart" templates, and the close button. The panel is built
// shown, so that its parts exist from the first frame (a StartDisabler then hides it); the title's
// upgrades button shows it, the close button hides it, with the cancel sound.
#include "app/content/Screens.h"
#include "app/screens/WidgetTreeBuilder.h"

namespace game {
class UpgradeData;
}

namespace app {

class SceneAssets;
struct ScreenControls;

class UpgradePanelBuilder {
public:
  static ScreenObjects Build(engine::SceneObject& canvas, const Screens& screens, const game::UpgradeData& catalogue,
                             SceneAssets& assets, const ScreenObjects& title, ScreenControls& controls);
};

}  // namespace app
