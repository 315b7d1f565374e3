#include "app/scene/MainScene.h"

#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateEnabler.h"
#include "game/core/GeneralEventsSender.h"
#include "game/progression/Catalogue.h"
#include "game/progression/GameStateManager.h"

namespace app {

void MainScene::Build(engine::Scene& scene, const game::Catalogue& catalogue) {
  // The game flow first: it hears the end of a run before anything that reacts to the game over.
  engine::SceneObject& flow = scene.CreateObject("GameFlow");
  auto& manager = flow.AddComponent<game::GameManager>();
  flow.AddComponent<game::GeneralEventsSender>();

  // The progress record, after the game flow: the GameManager is then enabled, and so subscribed,
  // before this manager's first frame raises OnGameLoaded, and its own first frame (the title
  // screen) runs before the saved best score reaches it. The currency manager, when it comes, goes
  // before this object, so that it hears a shop tap (and buys) before this manager equips.
  // On an object of its own: a second manager destroys its object, which must not be the flow's.
  engine::SceneObject& progress = scene.CreateObject("GameStateManager");
  auto& stateManager = progress.AddComponent<game::GameStateManager>();
  stateManager.m_shopData = catalogue.m_shopData.get();
  stateManager.m_upgradeData = catalogue.m_upgradeData.get();
  stateManager.m_maskSave = MASK_SAVE;

  // The three canvases; their screens are filled in by the user interface.
  engine::SceneObject& canvases = scene.CreateObject("Canvases");
  manager.m_mainMenuCanvas = &scene.CreateObject("MainMenuCanvas", &canvases);
  manager.m_inGameCanvas = &scene.CreateObject("InGameCanvas", &canvases);
  manager.m_gameOverCanvas = &scene.CreateObject("GameOverCanvas", &canvases);

  engine::SceneObject& world = scene.CreateObject("World");
  auto& enabler = flow.AddComponent<game::GameStateEnabler>();
  enabler.m_objectsForGameplay = {&world};
}

}  // namespace app
