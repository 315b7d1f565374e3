/*
 * Checks that a reload asked for during play waits until the frame has ended and then gives a
 * fresh game flow. The scene's builder counts its own runs, so the count shows when the scene is
 * built again.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Application.h"
#include "game/core/GameManager.h"
#include "game/core/ReloadCurrentScene.h"

namespace {

TEST(ReloadCurrentScene, TheSceneIsBuiltAgainFromItsStartAfterTheFrame) {
  engine::Application application;
  int builds = 0;
  application.RegisterScene("Main", [&builds](engine::Scene& scene) {
    ++builds;
    scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    scene.CreateObject("Reload").AddComponent<game::ReloadCurrentScene>();
  });
  engine::LogCapture quiet;
  application.LoadScene("Main");
  application.Frame(engine::Time::FIXED_FRAME_STEP);
  game::GameManager* first = game::GameManager::instance;
  // Leaves the title screen, so that finding TITLE_SCREEN at the end can't be explained by a
  // manager that was never started.
  first->StartGame();

  application.ActiveScene()->FindComponent<game::ReloadCurrentScene>()->ReloadScene();
  EXPECT_EQ(builds, 1) << "not inside the call";
  application.Frame(engine::Time::FIXED_FRAME_STEP);
  EXPECT_EQ(builds, 2);
  application.Frame(engine::Time::FIXED_FRAME_STEP);
  ASSERT_NE(game::GameManager::instance, nullptr);
  EXPECT_EQ(game::GameManager::instance->CurrentGameplayState(), game::GameManager::GameplayState::TITLE_SCREEN);
}

}  // namespace
