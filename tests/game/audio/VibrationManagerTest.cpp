// The vibration manager: requests per call by duration and frame step (none with game time frozen or
// a duration of 0 or less), the option switched through the general events and stored, and one call
// per hit and per death.
#include "game/audio/VibrationManager.h"

#include <gtest/gtest.h>

#include "engine/device/Preferences.h"
#include "engine/device/Vibration.h"
#include "game/core/GeneralEvents.h"
#include "game/player/TimingPlayer.h"
#include "tests/game/audio/AudioScene.h"

namespace game {
namespace {

struct VibrationManagerTest : ::testing::Test {
  testing_support::AudioScene world;
  VibrationManager& manager = world.scene.CreateObject("Vibration").AddComponent<VibrationManager>();

  VibrationManagerTest() {
    world.Start();
    // The device is reached through a static accessor and not through the scene, so its count
    // could still hold requests from an earlier test.
    engine::Vibration::Device().ResetCount();
  }
  std::uint64_t Requests() const { return engine::Vibration::Device().RequestCount(); }
  // One frame at the given real step and time scale, so that the next call sees that game step.
  void FrameWithStep(float realStep, float timeScale) {
    // The scale is set before the frame runs, so that this very frame's game step is already
    // scaled.
    world.scene.GetTime().SetTimeScale(timeScale);
    world.scene.Frame(realStep);
  }
};

TEST_F(VibrationManagerTest, ACallIssuesTheFewestRequestsWhoseStepsAddUpToTheDuration) {
  struct Case {
    const char* name;
    float duration;
    float step;
    float timeScale;
    std::uint64_t requests;
  };
  // The count is the duration divided by the game step (real step times scale), rounded up: 2 s at
  // half speed is 2 / (1/120) = 240, and 0.001 s still takes one whole step. With time frozen the
  // step is 0 and no number of steps would reach the duration, so no request is made.
  const Case cases[] = {
      {"2 s at 1/60 s", 2.0f, 1.0f / 60.0f, 1.0f, 120},
      {"1 s at 1/60 s", 1.0f, 1.0f / 60.0f, 1.0f, 60},
      {"0.1 s at 1/30 s", 0.1f, 1.0f / 30.0f, 1.0f, 3},
      {"one step exactly", 1.0f / 60.0f, 1.0f / 60.0f, 1.0f, 1},
      {"less than a step", 0.001f, 1.0f / 60.0f, 1.0f, 1},
      {"2 s at half speed", 2.0f, 1.0f / 60.0f, 0.5f, 240},
      {"a duration of 0", 0.0f, 1.0f / 60.0f, 1.0f, 0},
      {"a negative duration", -1.0f, 1.0f / 60.0f, 1.0f, 0},
      {"game time frozen", 2.0f, 1.0f / 60.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    FrameWithStep(c.step, c.timeScale);
    engine::Vibration::Device().ResetCount();
    // The requests are all issued inside this call; no frame runs before they are counted.
    manager.Vibrate(c.duration);
    EXPECT_EQ(Requests(), c.requests) << c.name;
    // A remainder left in the timer would shift the count of the next call.
    EXPECT_EQ(manager.VibrationTimer(), 0.0f) << c.name << ": the timer is back at 0";
  }
}

TEST_F(VibrationManagerTest, EachHitAndTheDeathVibrateOnceForTheAuthoredDuration) {
  // This fixes the step at 1/60 s, so 120 requests per event stand for 2 s. The count is not reset
  // in between: two hits and one death make 3 * 120 = 360.
  world.scene.Frame(1.0f / 60.0f);
  TimingPlayer::OnPlayerHit.Raise();
  EXPECT_EQ(Requests(), 120u);
  TimingPlayer::OnPlayerHit.Raise();
  TimingPlayer::OnPlayerKilled.Raise();
  EXPECT_EQ(Requests(), 360u);
}

TEST_F(VibrationManagerTest, TheSwitchStoresTheOptionAndSilencesHitsAndTheDeath) {
  EXPECT_FALSE(manager.IsVibrationDisabled()) << "with no stored option vibration is on";
  GeneralEvents::ToggleVibration();
  EXPECT_TRUE(manager.IsVibrationDisabled());
  // The default of -1 tells a missing entry from a stored 0; 1 means vibration is off.
  EXPECT_EQ(engine::Preferences::Device().GetInt(VibrationManager::PLAYER_PREF_VIBRATION_OPTION, -1), 1);
  TimingPlayer::OnPlayerHit.Raise();
  TimingPlayer::OnPlayerKilled.Raise();
  EXPECT_EQ(Requests(), 0u);
  GeneralEvents::ToggleVibration();
  EXPECT_EQ(engine::Preferences::Device().GetInt(VibrationManager::PLAYER_PREF_VIBRATION_OPTION, -1), 0);
  EXPECT_FALSE(manager.IsVibrationDisabled());
}

// This test does without the fixture, whose constructor would run the first frame before the
// option could be stored. The world must still come first, since it points the preferences at the
// test's own folder.
TEST(VibrationManager, TheStoredOptionIsReadOnTheFirstFrame) {
  testing_support::AudioScene world;
  engine::Preferences::Device().SetInt(VibrationManager::PLAYER_PREF_VIBRATION_OPTION, 1);
  auto& manager = world.scene.CreateObject("Vibration").AddComponent<VibrationManager>();
  world.Start();
  EXPECT_TRUE(manager.IsVibrationDisabled());
  EXPECT_EQ(VibrationManager::instance, &manager);
}

}  // namespace
}  // namespace game
