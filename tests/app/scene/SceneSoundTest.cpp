// The sound of the real authored scene, played headless: the sound log of a run holds the perfect
// strike as two one-shots on one frame, a combo break's clip and the multiplier rows' clips; the
// footsteps and the title music play on the title screen and the stage tracks start together; the
// sound switch stores "IsAudioMuted" and the next start of the game from the same data folder is muted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/content/ContentLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/device/Preferences.h"
#include "game/audio/AudioConfig.h"
#include "game/audio/AudioManager.h"
#include "game/audio/CrossfadingMusic.h"
#include "game/audio/VibrationManager.h"
#include "game/core/GeneralEvents.h"
#include "game/economy/ComboManager.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using testing_support::SceneRun;
using Action = engine::NullAudioBackend::Action;
using Entry = engine::NullAudioBackend::Entry;

constexpr int SECOND = 60;  // frames

const engine::NullAudioBackend& SoundLog(const engine::Scene& scene) {
  return *scene.GetSystem<engine::AudioSystem>()->SoundLog();
}

std::vector<Entry> EffectsOf(const SceneRun& run) {
  return SoundLog(run.scene).Entries(run.handles.audioManager->m_sfxAudioSource->SourceId());
}

// Counts the one-shots of the clip.
int Shots(const std::vector<Entry>& log, const engine::AudioClip* clip) {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [clip](const Entry& e) {
    return e.action == Action::ONE_SHOT && e.clip.Get() == clip;
  }));
}

TEST(SceneSound, ARunIsHeardStrikeByStrikeWithItsComboBreakAndItsMultiplierRows) {
  SceneRun run(true);
  run.Start();
  run.StartRun();
  run.PlayTapping(25 * SECOND);
  ASSERT_GE(run.journal->perfectKills, 6) << "enough kills for the second multiplier row";
  // A tap with nobody in the zones: a missed strike breaks the combo.
  run.FramesUntil(10 * SECOND, [&] { return run.EnemiesOnTheRoad().empty() || !run.EnemyInPerfectZone(-3.0f); });
  const int misses = run.journal->misses;
  run.Tap();
  run.Frames(3);
  ASSERT_EQ(run.journal->misses, misses + 1);

  const app::Content::Sounds& sounds = run.content->sounds;
  const std::vector<Entry> log = EffectsOf(run);
  // Every perfect strike: the successful-strike clip, then the perfect clip, on the same frame.
  int perfectPairs = 0;
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i + 1].clip.Get() != sounds.perfectStrike.Get()) continue;
    EXPECT_EQ(log[i].clip.Get(), sounds.successfulStrike.Get());
    EXPECT_EQ(log[i].frame, log[i + 1].frame);
    ++perfectPairs;
  }
  EXPECT_GE(perfectPairs, 6);
  EXPECT_EQ(Shots(log, sounds.missedStrike.Get()), run.journal->misses);
  EXPECT_GE(Shots(log, sounds.comboBreak.Get()), 1);
  EXPECT_LE(Shots(log, sounds.comboBreak.Get()), run.journal->misses + run.journal->hitsTaken);
  // Each announced row is heard with its own clip, as often as it was announced.
  for (std::size_t row = 0; row < 2; ++row) {
    const game::ScoringTable& scoring = run.content->scoringTable[row];
    const auto announced = std::count(run.journal->multipliers.begin(), run.journal->multipliers.end(), scoring.m_scoreText);
    EXPECT_GE(announced, 1) << scoring.m_scoreText;
    EXPECT_EQ(Shots(log, scoring.m_scoreSFX.Get()), announced) << scoring.m_scoreText;
  }
  int landings = 0;
  for (const auto& clip : sounds.enemyLightHits) landings += Shots(log, clip.Get());
  for (const auto& clip : sounds.enemyHeavyHits) landings += Shots(log, clip.Get());
  // Every limb that lands is heard, but for those beyond two on one frame.
  std::map<std::uint64_t, int> landingsOnFrame;
  for (const std::uint64_t frame : run.journal->landingFrames) ++landingsOnFrame[frame];
  int heard = 0;
  for (const auto& [frame, count] : landingsOnFrame) heard += std::min(count, game::AudioConfig::MOST_LANDINGS_PER_FRAME);
  EXPECT_EQ(landings, heard);
}

TEST(SceneSound, TheTitleScreenHasTheFootstepsAndTheTitleTrackAndARunStartsBothStagesTogether) {
  SceneRun run(true);
  run.Start();
  const app::Content::Sounds& sounds = run.content->sounds;
  game::AudioManager& manager = *run.handles.audioManager;
  engine::AudioSource& footsteps = *run.handles.player->m_footstepsSource;
  EXPECT_TRUE(footsteps.IsPlaying());
  EXPECT_EQ(footsteps.Clip(), sounds.footsteps);
  EXPECT_TRUE(manager.m_musicAudioSource->IsPlaying());
  EXPECT_EQ(manager.m_musicAudioSource->Clip(), sounds.titleMusic);

  run.Frames(10);
  run.StartRun();
  game::CrossfadingMusic& music = *run.handles.music;
  const std::uint64_t frame = run.scene.GetTime().FrameCount();
  for (const engine::AudioSource* output : {music.m_defaultAudioSource.Get(), music.m_secondaryAudioSource.Get()}) {
    const std::vector<Entry> log = SoundLog(run.scene).Entries(output->SourceId());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().action, Action::PLAY);
    EXPECT_EQ(log.back().frame, frame);
  }
  EXPECT_EQ(music.m_defaultAudioSource->Clip(), sounds.firstStageMusic);
  EXPECT_EQ(music.m_secondaryAudioSource->Clip(), sounds.secondStageMusic);
  EXPECT_FLOAT_EQ(music.m_secondaryAudioSource->Volume(), 0.0f);
}

TEST(SceneSound, MutingThroughTheSoundSwitchIsStoredAndTheNextStartIsMuted) {
  testing_support::TempDir folder;
  engine::AppInfo::SetPersistentDataPath(folder.Path());
  const app::Content content = app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
  {
    engine::Scene scene;
    const app::SceneHandles handles = app::MainScene::Build(scene, content, nullptr);
    scene.Frame();
    ASSERT_FALSE(handles.audioManager->IsMuted()) << "a fresh installation has sound";
    game::GeneralEvents::ToggleAudio();
    EXPECT_TRUE(handles.audioManager->IsMuted());
    EXPECT_FLOAT_EQ(scene.GetSystem<engine::AudioSystem>()->ListenerVolume(), 0.0f);
    EXPECT_FALSE(handles.audioManager->m_musicAudioSource->IsPlaying());
    scene.Frame();
  }
  // The next start reads the file, not what the last one kept in memory.
  EXPECT_EQ(engine::Preferences(folder.Path() / engine::Preferences::FILE_NAME).GetInt("IsAudioMuted", -1), 1);
  testing_support::TempDir elsewhere;
  engine::AppInfo::SetPersistentDataPath(elsewhere.Path());
  engine::Preferences::Device();
  engine::AppInfo::SetPersistentDataPath(folder.Path());
  {
    engine::Scene scene;
    const app::SceneHandles handles = app::MainScene::Build(scene, content, nullptr);
    scene.Frame();
    EXPECT_TRUE(handles.audioManager->IsMuted());
    EXPECT_FLOAT_EQ(scene.GetSystem<engine::AudioSystem>()->ListenerVolume(), 0.0f);
    EXPECT_FALSE(handles.audioManager->m_musicAudioSource->IsPlaying());
    EXPECT_TRUE(handles.player->m_footstepsSource->IsPlaying()) << "sounds still start, unheard";
    game::GeneralEvents::ToggleAudio();
    EXPECT_TRUE(handles.audioManager->m_musicAudioSource->IsPlaying()) << "unmuted: the music again";
  }
  EXPECT_EQ(engine::Preferences(folder.Path() / engine::Preferences::FILE_NAME).GetInt("IsAudioMuted", -1), 0);
  engine::AppInfo::ResetPersistentDataPath();
}

TEST(SceneSound, TheVibrationSwitchIsStoredAndReadAtTheNextStart) {
  testing_support::TempDir folder;
  engine::AppInfo::SetPersistentDataPath(folder.Path());
  const app::Content content = app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
  for (const bool disabledAtStart : {false, true}) {
    engine::Scene scene;
    const app::SceneHandles handles = app::MainScene::Build(scene, content, nullptr);
    scene.Frame();
    EXPECT_EQ(handles.vibrationManager->IsVibrationDisabled(), disabledAtStart);
    if (!disabledAtStart) game::GeneralEvents::ToggleVibration();
  }
  EXPECT_EQ(engine::Preferences(folder.Path() / engine::Preferences::FILE_NAME).GetInt("IsVibrationDisabled", -1), 1);
  engine::AppInfo::ResetPersistentDataPath();
}

}  // namespace

namespace {

// Root mean square of a clip, in decibels below full scale.
double LoudnessDb(const engine::AudioClip& clip) {
  double sum = 0.0;
  for (std::size_t frame = 0; frame < clip.FrameCount(); ++frame) {
    for (int channel = 0; channel < clip.Channels(); ++channel) {
      const double sample = clip.Sample(frame, channel);
      sum += sample * sample;
    }
  }
  const double mean = sum / static_cast<double>(clip.FrameCount() * static_cast<std::size_t>(clip.Channels()));
  return 10.0 * std::log10(std::max(mean, 1e-12));
}

TEST(SceneSound, TheStageTracksAreAsLoudAsTheTitleTrack) {
  const app::Content content = app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
  const double title = LoudnessDb(*content.sounds.titleMusic);
  const struct {
    const char* name;
    const engine::AudioClip* clip;
  } rows[] = {{"first stage", content.sounds.firstStageMusic.Get()}, {"second stage", content.sounds.secondStageMusic.Get()}};
  for (const auto& row : rows) {
    EXPECT_NEAR(LoudnessDb(*row.clip), title, 1.0) << row.name << " against the title's " << title << " dB";
  }
}

}  // namespace
