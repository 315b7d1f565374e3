#include "app/scene/MainScene.h"

#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateEnabler.h"
#include "game/core/GeneralEventsSender.h"

namespace app {

void MainScene::Build(engine::Scene& scene) {
  // The game flow first: it hears the end of a run before anything that reacts to the game over.
  engine::SceneObject& flow = scene.CreateObject("GameFlow");
  auto& manager = flow.AddComponent<game::GameManager>();
  flow.AddComponent<game::GeneralEventsSender>();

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
