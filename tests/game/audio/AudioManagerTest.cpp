// The audio manager: the stored mute option applied at start, the switch through the general events
// (listener volume, the music stopped or restarted from its beginning, the preference stored), the
// effects as overlapping one-shots even while muted, and the one live instance.
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Preferences.h"
#include "game/audio/AudioConfig.h"
#include "game/core/GeneralEvents.h"
#include "tests/game/audio/AudioScene.h"

namespace game {
namespace {

using testing_support::NamedClip;
using Words = std::vector<std::string>;

// The manager on its object with its sound map, and the two outputs.
struct AudioRig {
  // Kept apart from the test fixture so that the table test can make a fresh rig for each row,
  // while the other tests inherit it.
  testing_support::AudioScene world;
  engine::AudioSource& music = world.Output("Music");
  engine::AudioSource& effects = world.Output("Effects");
  AudioManager* manager = nullptr;

  // A separate step rather than a constructor, so a test can store a preference before the
  // components exist. It does not start the scene; the caller adds what it needs and then calls
  // Start.
  void Build() {
    music.SetClip(NamedClip("title"));
    music.SetLoop(true);
    engine::SceneObject& object = world.scene.CreateObject("Audio");
    manager = &object.AddComponent<AudioManager>();
    manager->m_musicAudioSource = music;
    manager->m_sfxAudioSource = effects;
    manager->m_audioConfig = object.AddComponent<AudioConfig>();
  }
  // The default of -1 marks a missing key, as neither state the switch stores, 0 or 1, can be
  // mistaken for it.
  int Stored() const { return engine::Preferences::Device().GetInt(AudioManager::PLAYER_PREF_AUDIO_OPTION, -1); }
};

struct AudioManagerTest : ::testing::Test, AudioRig {};

TEST(AudioManager, TheStoredOptionIsAppliedOnTheFirstFrame) {
  struct Case {
    const char* name;
    int stored;  // -1: no key
    bool muted;
    float listener;
    Words music;
  };
  // Any stored value other than 0 counts as muted, as the row with 2 shows. Muted rows expect a
  // "stop" although the music never played, because applying the option stops it regardless of its
  // state.
  const Case cases[] = {
      {"a fresh installation", -1, false, 1.0f, {"play:title"}},
      {"stored 0", 0, false, 1.0f, {"play:title"}},
      {"stored 1", 1, true, 0.0f, {"stop"}},
      {"any other integer", 2, true, 0.0f, {"stop"}},
  };
  for (const Case& c : cases) {
    AudioRig test;
    // Has to be written before Start, where the option is read. The row without a key comes first,
    // before this loop has stored anything.
    if (c.stored >= 0) engine::Preferences::Device().SetInt(AudioManager::PLAYER_PREF_AUDIO_OPTION, c.stored);
    test.Build();
    test.world.Start();
    EXPECT_EQ(test.manager->IsMuted(), c.muted) << c.name;
    EXPECT_FLOAT_EQ(test.world.audio.ListenerVolume(), c.listener) << c.name;
    EXPECT_EQ(test.world.Words(test.music), c.music) << c.name;
  }
}

TEST_F(AudioManagerTest, TheSoundSwitchMutesThenUnmutesAndRestartsTheMusicFromItsBeginning) {
  Build();
  world.Start();
  // The toggle acts immediately: volume, music and the stored preference are checked with no frame
  // in between.
  GeneralEvents::ToggleAudio();
  EXPECT_TRUE(manager->IsMuted());
  EXPECT_FLOAT_EQ(world.audio.ListenerVolume(), 0.0f);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(Stored(), 1);

  world.Frames(3);
  GeneralEvents::ToggleAudio();
  EXPECT_FALSE(manager->IsMuted());
  EXPECT_FLOAT_EQ(world.audio.ListenerVolume(), 1.0f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(Stored(), 0);
  // The full history matters here: a second "play" after the stop, rather than a resume, is what
  // starts the title over.
  EXPECT_EQ(world.Words(music), (Words{"play:title", "stop", "play:title"})) << "the title again from its start";
}

TEST_F(AudioManagerTest, EffectsOverlapAsOneShotsAndAreStillStartedWhileMuted) {
  Build();
  world.Start();
  manager->PlaySFX(NamedClip("a"));
  manager->PlaySFX(NamedClip("b"));
  GeneralEvents::ToggleAudio();
  // Muting silences the listener, not the requests, so this shot is still logged. The null clip
  // after it adds no entry.
  manager->PlaySFX(NamedClip("c"));
  manager->PlaySFX(nullptr);
  EXPECT_EQ(world.Words(effects), (Words{"shot:a", "shot:b", "shot:c"}));
}

TEST_F(AudioManagerTest, ASecondManagerGoesAwayAndItsSoundMapPlaysThroughTheFirst) {
  Build();
  // Added after Build, so the rig's manager comes first and is the one expected to hold the
  // instance.
  engine::SceneObject& other = world.scene.CreateObject("OtherAudio");
  auto& second = other.AddComponent<AudioManager>();
  auto& secondMap = other.AddComponent<AudioConfig>();
  second.m_audioConfig = secondMap;
  second.m_sfxAudioSource = music;  // a different output: its sounds would show there
  secondMap.m_clicSFX = NamedClip("click");
  world.Start();
  EXPECT_EQ(AudioManager::instance, manager);
  // The surplus component is looked for only after a further frame, which gives its removal time
  // to complete.
  world.Frames(1);
  EXPECT_TRUE(other.IsAlive()) << "only the component goes";
  EXPECT_EQ(other.GetComponent<AudioManager>(), nullptr);
  // This map's own manager is gone by now, so the click has to go through the remaining instance;
  // it shows on the effects output and not on the music source that the second manager was given.
  secondMap.PlayClicFeedback();
  EXPECT_EQ(world.Words(effects), (Words{"shot:click"}));
  GeneralEvents::ToggleAudio();
  EXPECT_TRUE(manager->IsMuted()) << "one switch, one toggle: the second manager never subscribed";
}

}  // namespace
}  // namespace game
