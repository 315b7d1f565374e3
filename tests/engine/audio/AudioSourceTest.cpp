// Audio sources on the null backend: what each request leaves in the sound log (clip, volume, frame),
// one-shots over the clip, how long a clip counts as playing, and a scene without audio staying silent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using Action = engine::NullAudioBackend::Action;
using Entry = engine::NullAudioBackend::Entry;

// `seconds` of silence, mono.
std::unique_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
  // Mono means one sample per frame, so the sample count is seconds times SAMPLE_RATE, with any
  // fraction cut off by the cast.
  return std::make_unique<engine::AudioClip>(
      name, 1, std::vector<float>(static_cast<std::size_t>(seconds * engine::AudioClip::SAMPLE_RATE), 0.0f));
}

// Members initialise in declaration order, so the scene exists before the audio system is
// installed in it and before the speaker is created. The fixture owns the clips, and the source is
// handed raw pointers to them.
struct AudioSourceTest : ::testing::Test {
  engine::Scene scene;
  engine::AudioSystem& audio = engine::AudioSystem::Install(scene);
  std::unique_ptr<engine::AudioClip> song = Clip("song", 0.5);  // 30 frames
  std::unique_ptr<engine::AudioClip> bell = Clip("bell", 0.1);
  engine::AudioSource* source = &scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();

  // Dereferences SoundLog(), which is null when another backend such as the mixer is installed;
  // the fixture's plain Install gives the null backend, which keeps a log.
  const engine::NullAudioBackend& Log() const { return *audio.SoundLog(); }
  // Filters by this source's id, so listener volume changes, logged under LISTENER, stay out.
  std::vector<Entry> Mine() const { return Log().Entries(source->SourceId()); }
};

TEST_F(AudioSourceTest, EachRequestIsLoggedWithItsClipVolumeAndFrame) {
  source->SetClip(song.get());
  source->SetVolume(0.8f);  // before the scene loads: no backend yet, only the source's value
  scene.Frame();            // frame 1
  source->Play();
  source->PlayOneShot(bell.get(), 0.5f);
  scene.Frame();  // frame 2
  source->SetVolume(0.25f);
  source->SetVolume(0.25f);  // no change, no entry
  source->Stop();

  const std::vector<Entry> log = Mine();
  // Must be an ASSERT: the loop below runs to log.size() and indexes expected, so a longer log
  // would read past the array.
  ASSERT_EQ(log.size(), 4u);
  struct Expected {
    Action action;
    std::uint64_t frame;
    const engine::AudioClip* clip;
    float volume;
  };
  // Six requests leave four entries: the volume set before the first frame shows only in PLAY's
  // 0.8, and the repeated 0.25 adds nothing. The one-shot's 0.4 is 0.8 * 0.5. VOLUME and STOP
  // carry no clip, and STOP's volume is 0.
  const Expected expected[] = {
      {Action::PLAY, 1, song.get(), 0.8f},
      {Action::ONE_SHOT, 1, bell.get(), 0.4f},  // the source's volume times the scale
      {Action::VOLUME, 2, nullptr, 0.25f},
      {Action::STOP, 2, nullptr, 0.0f},
  };
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].action, expected[i].action) << i;
    EXPECT_EQ(log[i].frame, expected[i].frame) << i;
    EXPECT_EQ(log[i].clip.Get(), expected[i].clip) << i;
    EXPECT_FLOAT_EQ(log[i].volume, expected[i].volume) << i;
  }
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthUnlessItLoopsAndOneShotsDoNotCount) {
  struct Case {
    const char* name;
    bool loop;
    int framesLater;
    bool playing;
  };
  // The song lasts 0.5 s, 30 frames of 1/60 s, so the end is exclusive: still playing 29 frames
  // after Play, over at 30.
  const Case cases[] = {
      {"just started", false, 0, true},
      {"one frame before its end", false, 29, true},
      {"at its end", false, 30, false},
      {"looping, long after", true, 300, true},
  };
  scene.Frame();
  for (const Case& c : cases) {
    source->SetClip(song.get());
    source->SetLoop(c.loop);
    source->Play();
    for (int i = 0; i < c.framesLater; ++i) scene.Frame();
    EXPECT_EQ(source->IsPlaying(), c.playing) << c.name;
    // Stopping also ends the looping case, which is last; otherwise its song would still be
    // playing when the one-shot is checked below.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying()) << c.name << ": stopped";
  }
  source->PlayOneShot(bell.get());
  EXPECT_FALSE(source->IsPlaying()) << "a one-shot is not the source's clip";
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndDisablingTheSourceStopsIt) {
  source->SetClip(song.get());
  // Looping rules out the clip reaching its end as the reason IsPlaying turns false.
  source->SetLoop(true);
  scene.Frame();
  source->Play();
  scene.Frame();
  source->Play();  // from the start again
  source->GetObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();  // an inactive source plays nothing
  EXPECT_FALSE(source->IsPlaying());
  std::vector<Action> actions;
  for (const Entry& entry : Mine()) actions.push_back(entry.action);
  // The restart logs a second PLAY with no STOP between, disabling logs the one STOP, and the Play
  // on the inactive source leaves no entry.
  EXPECT_EQ(actions, (std::vector<Action>{Action::PLAY, Action::PLAY, Action::STOP}));
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipAndTheListenerVolumeIsClamped) {
  scene.Frame();
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(Mine().empty());
  // The listener volume is held to 0..1: 3 becomes 1 and -1 becomes 0. Both changes are logged,
  // and the second entry holds the clamped value, not the one asked for.
  audio.SetListenerVolume(3.0f);
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 1.0f);
  audio.SetListenerVolume(-1.0f);
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 0.0f);
  const std::vector<Entry> listener = Log().Entries(engine::NullAudioBackend::LISTENER);
  ASSERT_EQ(listener.size(), 2u);
  EXPECT_FLOAT_EQ(listener[1].volume, 0.0f);
}

// No AudioSystem is installed here, so the source has no id (-1), and its play requests must pass
// without effect even with a clip set and the scene running.
TEST(AudioSource, InASceneWithoutAudioItIsSilentAndNeverPlaying) {
  engine::Scene scene;
  const auto clip = Clip("song", 1.0);
  auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(clip.get());
  scene.Frame();
  source.Play();
  source.PlayOneShot(clip.get());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.SourceId(), -1);
}

TEST(NullAudioBackend, AFullLogGivesUpItsOldestEntriesAndKeepsItsOrder) {
  engine::Time time;
  engine::NullAudioBackend log(time, 3);
  // Five entries go into a log with room for three: 0.1 and 0.2 are given up and counted by
  // Dropped(), leaving 0.3, 0.4 and 0.5, oldest first.
  for (int volume = 1; volume <= 5; ++volume) log.SetVolume(0, static_cast<float>(volume) / 10.0f);
  const std::vector<Entry> kept = log.Entries();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_FLOAT_EQ(kept[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(kept[2].volume, 0.5f);
  EXPECT_EQ(log.Dropped(), 2u);
}

TEST(AudioSystem, AnInstalledSystemIsKeptSoTheFrontEndChoosesFirst) {
  engine::Scene scene;
  engine::AudioSystem& first = engine::AudioSystem::Install(scene);
  const engine::AudioBackend* firstBackend = &first.Backend();
  // A second Install returns the system already in the scene, so whoever needs a particular
  // backend must install it before anything else calls Install.
  EXPECT_EQ(&engine::AudioSystem::Install(scene, std::make_unique<engine::NullAudioBackend>(scene.GetTime())), &first);
  EXPECT_EQ(&first.Backend(), firstBackend) << "the later backend is dropped";
  EXPECT_NE(first.SoundLog(), nullptr);
}

}  // namespace
