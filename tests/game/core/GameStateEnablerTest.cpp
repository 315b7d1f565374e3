/*
 * Runs two small components in real scenes and checks which objects are active after each step.
 * GameStateEnabler swaps its two lists of objects when the manager starts a run or returns to the
 * title, and leaves them alone on game over. StartDisabler hides its own object on the first
 * frame, after the other component there has had its turn.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateEnabler.h"
#include "game/core/StartDisabler.h"
#include "game/player/TimingPlayer.h"
#include "support/ProbeComponent.h"

namespace {

TEST(GameStateEnabler, GameplayAndTitleObjectsSwapWithTheFlowAndStayThroughGameOver) {
  engine::Scene scene;
  engine::SceneObject& road = scene.CreateObject("Road");
  engine::SceneObject& hud = scene.CreateObject("Hud");
  engine::SceneObject& logo = scene.CreateObject("Logo");
  auto& manager = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
  auto& enabler = scene.CreateObject("Enabler").AddComponent<game::GameStateEnabler>();
  // The lists are filled before the load, because the first frame enters the title screen and
  // already applies them.
  enabler.m_objectsForGameplay = {&road, &hud};
  enabler.m_objectsForTitleScreen = {&logo};
  engine::LogCapture quiet;  // no canvases in this scene
  scene.Load();
  scene.Frame();

  auto states = [&] { return std::vector<bool>{road.ActiveSelf(), hud.ActiveSelf(), logo.ActiveSelf()}; };
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  manager.StartGame();
  EXPECT_EQ(states(), (std::vector<bool>{true, true, false}));
  game::TimingPlayer::OnPlayerKilled.Raise();
  EXPECT_EQ(states(), (std::vector<bool>{true, true, false})) << "game over leaves them be";
  manager.ToMainMenu();
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
}

TEST(StartDisabler, TheObjectRunsItsLoadThenHidesOnItsFirstFrame) {
  // The probe writes into this journal, so it is declared before the scene and outlives it.
  std::vector<std::string> journal;
  engine::Scene scene;
  engine::SceneObject& panel = scene.CreateObject("Panel");
  panel.AddComponent<testing_support::ProbeComponent>(journal, "panel");
  panel.AddComponent<game::StartDisabler>();
  scene.Load();
  EXPECT_TRUE(panel.ActiveSelf());
  scene.Frame();
  EXPECT_FALSE(panel.ActiveSelf());
  // The probe still gets its first-frame call before the object is hidden.
  EXPECT_EQ(journal, (std::vector<std::string>{"panel.created", "panel.enabled", "panel.first", "panel.disabled"}));
}

}  // namespace
