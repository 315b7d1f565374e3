#include "app/screens/ScreenSet.h"

#include "app/components/CoinsNotice.h"
#include "app/screens/DebugPanelBuilder.h"
#include "app/screens/GameOverScreenBuilder.h"
#include "app/screens/HudBuilder.h"
#include "app/components/MenuBackKey.h"
#include "app/screens/ShopScreenBuilder.h"
#include "app/screens/TitleScreenBuilder.h"
#include "app/screens/TutorialScreenBuilder.h"
#include "app/screens/UpgradePanelBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralEventsSender.h"
#include "game/economy/CurrencyManager.h"
#include "game/player/TimingPlayer.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/services/AdsMultiplierButton.h"

namespace app {

void ScreenSet::Build(engine::Scene& scene, const Screens& screens, const game::ShopData& shop, const game::UpgradeData& upgrades,
                      float distancePerSecond, SceneAssets& assets, bool debug, SceneHandles& handles) {
  game::GameManager& manager = *handles.gameManager;
  auto& sender = *manager.GetObject().GetComponent<game::GeneralEventsSender>();
  ScreenControls& controls = handles.screens;

  engine::SceneObject& menu = *manager.m_mainMenuCanvas;
  const ScreenObjects title = TitleScreenBuilder::Build(menu, screens, manager, sender, controls);
  ShopScreenBuilder::Build(menu, screens, shop, assets, sender, title, controls);
  UpgradePanelBuilder::Build(menu, screens, upgrades, assets, title, controls);
  // The balance stays in sight over the shop and the upgrade panel, where it is spent: its counter
  // leaves the title screen for the menu canvas, after the panels, so it is drawn over them.
  if (engine::SceneObject* counter = title.Object(Screens::CURRENCY_LABEL).Parent()) counter->SetParent(&menu, false);
  CoinsNotice::Build(menu);
  auto& back = menu.AddComponent<MenuBackKey>();
  back.AddMenu(*controls.upgradePanel, *controls.closeUpgrades);
  back.AddMenu(*controls.shopPanel, *controls.closeShop);
  // The tutorial's bands lie under the HUD, so a first run's score is not hidden behind the top band.
  TutorialScreenBuilder::Build(*manager.m_inGameCanvas, screens, assets);
  HudBuilder::Build(*manager.m_inGameCanvas, screens, distancePerSecond);
  handles.advertButton = GameOverScreenBuilder::Build(*manager.m_gameOverCanvas, screens, sender, controls);
  if (debug) DebugPanelBuilder::Build(scene, screens, *handles.currencyManager, handles.player->GetObject(), controls);
}

}  // namespace app
