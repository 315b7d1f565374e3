#pragma once
// The title screen on the main-menu canvas: the play button (GameManager::StartGame), the block of
// main buttons that moves aside while the shop is open, the options (sound and vibration, each
// switching its option through GeneralEventsSender and its ON / OFF caption), the contact and licence
// links, the version caption and the currency counter. The shop and upgrade panels bind their own
// open buttons (ShopScreenBuilder, UpgradePanelBuilder).
#include "app/content/Screens.h"
#include "app/screens/WidgetTreeBuilder.h"

namespace game {
class GameManager;
class GeneralEventsSender;
}  // namespace game

namespace app {

struct ScreenControls;

class TitleScreenBuilder {
public:
  static ScreenObjects Build(engine::SceneObject& canvas, const Screens& screens, game::GameManager& manager,
                             game::GeneralEventsSender& sender, ScreenControls& controls);
};

}  // namespace app
