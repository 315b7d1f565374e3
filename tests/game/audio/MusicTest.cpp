// The two music components. CrossfadingMusic: the title track, both stage tracks started together,
// the forward crossfade on the multiplier's whole part, the way back on a combo break, fades on game
// time. DynamicMusic: the track chosen by the multiplier, the first one again on a combo break, and
// an empty list that plays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/audio/CrossfadingMusic.h"
#include "game/audio/DynamicMusic.h"
#include "game/core/GameManager.h"
#include "game/economy/ComboManager.h"
#include "game/ui/hud/UIManager.h"
#include "tests/game/audio/AudioScene.h"

namespace game {
namespace {

using testing_support::NamedClip;
using Words = std::vector<std::string>;
using Fade = CrossfadingMusic::CrossfadeType;

// Members are built in declaration order: the scene inside world comes first because both sources
// and the component are created in it.
struct CrossfadingMusicTest : ::testing::Test {
  testing_support::AudioScene world;
  engine::AudioSource& first = world.Output("First");
  engine::AudioSource& second = world.Output("Second");
  CrossfadingMusic& music = world.scene.CreateObject("Music").AddComponent<CrossfadingMusic>();

  CrossfadingMusicTest() {
    // The test gives the component no clip for the second stage track, so the later play:stage2
    // entry depends on the clip set on the source itself.
    second.SetClip(NamedClip("stage2"));
    // Sources and clips are assigned before Start, because the first frame already sets both
    // volumes and plays the title clip.
    music.m_defaultAudioSource = first;
    music.m_secondaryAudioSource = second;
    music.m_mainMenuMusic = NamedClip("title");
    music.m_firstStageMusic = NamedClip("stage1");
    world.Start();  // Reset: the title track
  }
  void Multiplier(float value) { UIManager::OnUpdatedMultiplierValue.Raise("x", value); }
};

TEST_F(CrossfadingMusicTest, TheTitleTrackFirstThenBothStagesTogetherThenTheTitleAgain) {
  EXPECT_EQ(world.Words(first), (Words{"stop", "volume:0.5", "play:title"}));
  // The second source is stopped and silenced but not played, so it stays idle through the title
  // screen.
  EXPECT_EQ(world.Words(second), (Words{"stop", "volume:0"}));
  // The game start is raised between frames, two frames after this count, so both play entries
  // must carry start + 2.
  const auto start = world.scene.GetTime().FrameCount();
  world.Frames(2);
  GameManager::OnGameStart.Raise();
  const auto firstLog = world.LogOf(first);
  const auto secondLog = world.LogOf(second);
  EXPECT_EQ(testing_support::AudioScene::Word(firstLog.back()), "play:stage1");
  EXPECT_EQ(testing_support::AudioScene::Word(secondLog.back()), "play:stage2");
  EXPECT_EQ(firstLog.back().frame, secondLog.back().frame) << "in step";
  EXPECT_EQ(firstLog.back().frame, start + 2);
  EXPECT_FLOAT_EQ(first.Volume(), 0.5f);
  EXPECT_FLOAT_EQ(second.Volume(), 0.0f) << "only the first is heard";
  GameManager::OnGameOver.Raise();
  EXPECT_EQ(testing_support::AudioScene::Word(world.LogOf(first).back()), "play:title");
  EXPECT_FALSE(second.IsPlaying());
}

TEST_F(CrossfadingMusicTest, TheForwardCrossfadeStartsOnTheMultipliersWholePart) {
  struct Case {
    float multiplier;
    bool starts;
  };
  // The fraction is cut off: 5.999 counts as 5 and starts the fade, 4.99 counts as 4 and does not.
  // 1e12 does not fit a 32-bit integer, where a plain cast has no defined result, and it must
  // simply start nothing.
  const Case cases[] = {{5.0f, true}, {5.5f, true}, {5.999f, true}, {4.99f, false}, {6.0f, false},
                        {-5.0f, false}, {1e12f, false}, {0.0f, false}};
  for (const Case& c : cases) {
    // No frame runs between the cases, so without this reset a fade started by one case would
    // still be on in the next.
    music.Reset();
    Multiplier(c.multiplier);
    EXPECT_EQ(music.CrossfadeState(), c.starts ? Fade::FORWARD : Fade::NONE) << c.multiplier;
    EXPECT_EQ(music.IsInZone(), c.starts) << c.multiplier;
  }
}

TEST_F(CrossfadingMusicTest, ACrossfadeLastsJustOverOneSecondOfGameTimeAndStandsStillWhileTimeIsFrozen) {
  GameManager::OnGameStart.Raise();
  Multiplier(5.0f);
  int frames = 0;
  // The cap turns a fade that does not end into a wrong count instead of a hang.
  while (music.CrossfadeState() != Fade::NONE && frames < 1000) {
    world.Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 61) << "progress passes 1.0 on the 61st step of 1/60 s";
  EXPECT_NEAR(first.Volume(), 0.0f, 0.01f);
  EXPECT_NEAR(second.Volume(), 0.5f, 0.01f);
  // After sixty float steps the progress is still a little short of 1, and the step that passes 1
  // writes no volumes. The second track therefore ends just under 0.5, within the tolerance above.
  EXPECT_LT(second.Volume(), 0.5f) << "the last volumes are those of the last progress not above 1";

  // The same multiplier starts another fade once the earlier one has ended, without a reset.
  // Thirty frames bring it to about half; the 120 frozen frames would be enough for nearly two
  // whole fades if they counted. The last 40 make 70 running frames, more than the 61 needed.
  Multiplier(5.0f);
  world.Frames(30);
  const float progress = music.InterpolationValue();
  world.scene.GetTime().SetTimeScale(0.0f);
  world.Frames(120);
  EXPECT_FLOAT_EQ(music.InterpolationValue(), progress);
  EXPECT_EQ(music.CrossfadeState(), Fade::FORWARD);
  world.scene.GetTime().SetTimeScale(1.0f);
  world.Frames(40);
  EXPECT_EQ(music.CrossfadeState(), Fade::NONE);
}

TEST_F(CrossfadingMusicTest, AComboBreakFadesBackOnlyAfterAForwardCrossfade) {
  GameManager::OnGameStart.Raise();
  ComboManager::OnComboBreak.Raise();
  EXPECT_EQ(music.CrossfadeState(), Fade::NONE) << "before any forward crossfade nothing changes";
  EXPECT_FLOAT_EQ(first.Volume(), 0.5f);

  Multiplier(5.0f);
  world.Frames(30);  // half way
  // Half of the fade leaves the first track half of its 0.5. One frame changes a volume by about
  // 0.008, so the tolerance allows for roughly two frames.
  EXPECT_NEAR(first.Volume(), 0.25f, 0.02f);
  ComboManager::OnComboBreak.Raise();
  EXPECT_EQ(music.CrossfadeState(), Fade::BACKWARDS);
  EXPECT_FALSE(music.IsInZone());
  world.Frames(1);
  // One step of progress would already give the first track about 0.008, so the exact 0 requires
  // this frame to set the volumes before its own step counts.
  EXPECT_FLOAT_EQ(first.Volume(), 0.0f) << "the backward fade starts from progress 0: the first track jumps to silence";
  EXPECT_FLOAT_EQ(second.Volume(), 0.5f);
  world.Frames(70);
  EXPECT_EQ(music.CrossfadeState(), Fade::NONE);
  EXPECT_NEAR(first.Volume(), 0.5f, 0.01f);
  EXPECT_NEAR(second.Volume(), 0.0f, 0.01f);
  // The finished way back has used up the forward crossfade, so a further break finds nothing to
  // undo.
  ComboManager::OnComboBreak.Raise();
  EXPECT_EQ(music.CrossfadeState(), Fade::NONE) << "no second way back";
}

struct DynamicMusicTest : ::testing::Test {
  testing_support::AudioScene world;
  engine::AudioSource& output = world.Output("Music");
  DynamicMusic& music = world.scene.CreateObject("Music").AddComponent<DynamicMusic>();

  // The list is filled in before the scene starts, because the first frame already plays its first
  // entry; each test therefore passes its own list here.
  void Start(std::vector<DynamicMusic::DynamicMusicData> list) {
    music.m_musicAudioSource = output;
    music.m_dynamicMusicList = std::move(list);
    world.Start();
  }
};

TEST_F(DynamicMusicTest, TheFirstMatchingEntryPlaysAndAComboBreakGoesBackToTheFirstTrack) {
  // B and C share the multiplier 2, and the search stops at the first match, so C is not heard in
  // this test.
  Start({{1.0f, NamedClip("A")}, {2.0f, NamedClip("B")}, {2.0f, NamedClip("C")}});
  EXPECT_EQ(world.Words(output), (Words{"stop", "play:A"}));
  UIManager::OnUpdatedMultiplierValue.Raise("x2", 2.0f);
  UIManager::OnUpdatedMultiplierValue.Raise("x3", 3.0f);  // no entry: nothing changes
  UIManager::OnUpdatedMultiplierValue.Raise("x2", 2.0f);  // the same track, from its beginning again
  ComboManager::OnComboBreak.Raise();
  EXPECT_EQ(world.Words(output), (Words{"stop", "play:A", "stop", "play:B", "stop", "play:B", "stop", "play:A"}));
  EXPECT_EQ(music.GetMusicByMultiplierValue(2.0001f).Get(), nullptr) << "exact equality";
}

TEST_F(DynamicMusicTest, AnEmptyListPlaysNothingAndReadsNoEntry) {
  Start({});
  UIManager::OnUpdatedMultiplierValue.Raise("x2", 2.0f);
  ComboManager::OnComboBreak.Raise();
  // Not even a stop is logged: with no entry to play, the source is left untouched.
  EXPECT_EQ(world.Words(output), Words{});
  EXPECT_EQ(music.GetLowestStageMusic().Get(), nullptr);
}

}  // namespace
}  // namespace game
