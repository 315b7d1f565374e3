#pragma once
// The customization shop panel on the main-menu canvas, over the title screen: one tab per catalogue
// category (each tab's click selects it and fills the buttons with its items), the shop's title, a
// scroll view of shop buttons cloned from the "shopButton" template, and the close button. The
// title's shop button shows the panel and raises the shop's opening; the close button hides it and
// raises its closing (GeneralEventsSender::SetCustomizationActive), with the cancel sound.
#include "app/content/Screens.h"
#include "app/screens/WidgetTreeBuilder.h"

namespace game {
class GeneralEventsSender;
class ShopData;
}  // namespace game

namespace app {

class SceneAssets;
struct ScreenControls;

class ShopScreenBuilder {
public:
  static ScreenObjects Build(engine::SceneObject& canvas, const Screens& screens, const game::ShopData& catalogue,
                             SceneAssets& assets, game::GeneralEventsSender& sender, const ScreenObjects& title,
                             ScreenControls& controls);
};

}  // namespace app
