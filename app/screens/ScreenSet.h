#pragma once
// Every screen of the game, built on the GameManager's three canvases (and, with `debug`, the debug
// panel on a canvas of its own): the title screen, then the shop and upgrade panels drawn over it,
// the HUD and the tutorial overlay, the game-over screen. Fills handles.screens (the controls the bot
// and replays press) and handles.advertButton. The flow's object must carry the GeneralEventsSender
// the menus are bound to, and the handles must hold the game manager, the currency manager and the
// player. Build it after the rest of the scene (MainScene.cpp says why).
#include "app/components/SceneHandles.h"
#include "app/content/Screens.h"

namespace engine {
class Scene;
}
namespace game {
class ShopData;
class UpgradeData;
}  // namespace game

namespace app {

class SceneAssets;

class ScreenSet {
public:
  // `distancePerSecond`: world units the road moves per second of a run (the HUD's distance).
  static void Build(engine::Scene& scene, const Screens& screens, const game::ShopData& shop, const game::UpgradeData& upgrades,
                    float distancePerSecond, SceneAssets& assets, bool debug, SceneHandles& handles);
};

}  // namespace app
