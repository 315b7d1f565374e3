// "Reduce flashing" in the authored scene: the title screen's toggle stores the option and its
// caption follows, and with it a hit on the character blinks three times a second at most.
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/player/TimingPlayer.h"
#include "game/progression/FlashingOption.h"
#include "game/progression/OptionsManager.h"
#include "support/FlashCount.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using game::FlashingOption;
using testing_support::SceneRun;

TEST(ReduceFlashing, TheTitleScreensToggleStoresTheOptionAndItsCaptionFollows) {
  SceneRun run(true);
  run.Start();
  engine::SceneObject* toggle = run.scene.Find("ReduceFlashingButton");
  ASSERT_NE(toggle, nullptr);
  const engine::Label* caption = toggle->FindChild("Caption")->GetComponent<engine::Label>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Text(), "OFF") << "a fresh installation flashes as authored";
  for (const auto& [stored, shown] : {std::pair{1, "ON"}, std::pair{0, "OFF"}}) {
    ASSERT_TRUE(toggle->GetComponent<engine::Button>()->Click());
    run.Frames(1);
    EXPECT_EQ(caption->Text(), shown);
    EXPECT_EQ(engine::Preferences::Device().GetInt(FlashingOption::PLAYER_PREF_REDUCE_FLASHING_OPTION, -1), stored);
  }
}

TEST(ReduceFlashing, InTheAuthoredSceneAHitBlinksTheCharacterThreeTimesASecondAtMost) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "as authored");
    SceneRun run(true);
    game::OptionsManager::SaveBooleanOption(FlashingOption::PLAYER_PREF_REDUCE_FLASHING_OPTION, reduced);
    run.Start();
    run.StartRun();
    ASSERT_TRUE(run.FramesUntil(3000, [&run] { return run.journal->hitsTaken > 0; })) << "an enemy reaches the character";
    const engine::SceneObject& model = *run.handles.player->m_playerModel;
    std::vector<bool> shown{true, false};  // shown until the hit, which hid the model in its own frame
    // The two seconds of invincibility only: the next enemy may kill the character right after.
    for (int frame = 0; frame < 125; ++frame) {
      shown.push_back(model.ActiveSelf());
      run.Frames(1);
    }
    const int most = testing_support::MostChangesInASecond(shown, 1.0f / 60.0f);
    EXPECT_EQ(most, reduced ? 3 : 6);
  }
}

}  // namespace
