// The simulated advert as a player meets it after a run: a full-screen card with the seconds left,
// a Skip button once the advert may be skipped, and the music ducked while it shows.
#include <gtest/gtest.h>

#include "engine/ads/SimulatedAdvertService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/services/AdsMultiplierButton.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using testing_support::SceneRun;
using State = game::GameManager::GameplayState;
// The limits and waits below are written in this unit, so 5 * SECOND is 300 frames.
constexpr int SECOND = 60;  // frames

// Looks the label up afresh on each call, so no pointer is kept across frames; null means the
// object or its label is absent.
const engine::Label* Countdown(const SceneRun& run) {
  const engine::SceneObject* object = run.scene.Find("AdvertCountdown");
  return object ? object->GetComponent<engine::Label>() : nullptr;
}

TEST(AdvertScreen, TheAdvertShowsItsCountdownThenItsSkipButtonWithTheMusicDuckedUntilItEnds) {
  // Each pass builds its own scene, so both endings start from the same state.
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    SceneRun run(true);
    run.Start();
    engine::AudioSystem* audio = run.scene.GetSystem<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // Taken before the advert as the baseline: the ducked volume must fall below half of it, and
    // the final one must equal it exactly.
    const float volume = audio->ListenerVolume();
    EXPECT_EQ(run.scene.Find("AdvertCard"), nullptr) << "nothing before the advert";
    run.StartRun();
    // The frame limits turn a run that never ends into a failed assertion instead of a hang.
    ASSERT_TRUE(run.FramesUntil(60 * SECOND, [&] { return run.handles.gameManager->CurrentGameplayState() == State::GAMEOVER; }));
    ASSERT_TRUE(run.FramesUntil(5 * SECOND, [&] { return run.handles.advertButton->IsActive(); }));
    ASSERT_TRUE(run.handles.screens.advert->Click());
    run.Frames(1);

    const engine::SimulatedAdvertService& service = *run.handles.advertService;
    ASSERT_TRUE(service.IsShowing());
    EXPECT_NE(run.scene.Find("AdvertCard"), nullptr) << "the advert fills the screen";
    ASSERT_NE(Countdown(run), nullptr);
    EXPECT_EQ(Countdown(run)->Text(), "5");
    EXPECT_EQ(run.scene.Find("AdvertSkipButton"), nullptr) << "no skip in the first seconds";
    EXPECT_LT(audio->ListenerVolume(), volume * 0.5f) << "the music ducked";
    run.Frames(SECOND);
    EXPECT_EQ(Countdown(run)->Text(), "4");
    // The click was 61 frames ago, so the button must come by about frame 181, well before the
    // five seconds run out.
    ASSERT_TRUE(run.FramesUntil(2 * SECOND, [&] { return run.scene.Find("AdvertSkipButton") != nullptr; }));
    EXPECT_TRUE(service.CanSkip()) << "the button comes with the right to skip";

    if (skip) {
      ASSERT_TRUE(run.scene.Find("AdvertSkipButton")->GetComponent<engine::Button>()->Click());
      EXPECT_FALSE(service.IsShowing()) << "the button skips";
    } else {
      // About four of the five seconds are left at most, which 240 frames cover.
      ASSERT_TRUE(run.FramesUntil(4 * SECOND, [&] { return !service.IsShowing(); }));
    }
    // Both endings have stopped the service by now; the card and the volume get one frame to
    // follow.
    run.Frames(1);
    EXPECT_EQ(run.scene.Find("AdvertCard"), nullptr) << "gone with the advert";
    EXPECT_EQ(audio->ListenerVolume(), volume) << "the music back as it was";
  }
}

}  // namespace
