// The SDL_mixer backend as the program with a window uses it: it opens on SDL's dummy driver without
// any device, and a driver that cannot open leaves the game silent on the null backend, with the
// reason in the log. Through the disk driver, what reaches the device: loud sounds piled up stay
// below full scale, and a one-shot is heard on the side it is panned to.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "support/DiskAudioCapture.h"
#include "support/TempDir.h"

namespace {

// Sets SDL's audio driver for the test and puts the previous setting back.
class AudioDriver {
public:
  explicit AudioDriver(const char* name) {
    if (const char* previous = std::getenv("SDL_AUDIODRIVER")) m_previous = previous;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (m_previous.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", m_previous.c_str(), 1);
  }

private:
  std::string m_previous;
};

TEST(MixerAudioBackend, OpensOnTheDummyDriverAndPlaysAClip) {
  AudioDriver driver("dummy");
  engine::Scene scene;
  engine::AudioSystem& audio = engine::AudioSystem::Install(scene, engine::MixerAudioBackend::Open());
  ASSERT_EQ(audio.SoundLog(), nullptr) << "the mixer, not the null backend";
  EXPECT_STREQ(audio.Backend().Name(), "SDL_mixer");

  const engine::AudioClip clip("tone", 2, std::vector<std::int16_t>(2 * 44100, 1000));  // 1 s, stereo
  auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(&clip);
  source.SetLoop(true);
  scene.Frame();
  source.Play();
  source.PlayOneShot(&clip, 0.5f);
  EXPECT_TRUE(source.IsPlaying());
  audio.SetListenerVolume(0.0f);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST(MixerAudioBackend, ADriverThatCannotOpenLeavesTheGameSilentOnTheNullBackend) {
  AudioDriver driver("no-such-driver");
  engine::LogCapture capture;
  engine::Scene scene;
  engine::AudioSystem& audio = engine::AudioSystem::Install(scene, engine::MixerAudioBackend::Open());
  EXPECT_NE(audio.SoundLog(), nullptr);
  EXPECT_TRUE(capture.Messages(engine::LogChannel::ERROR).empty()) << "no sound card is no error";
  const std::vector<std::string> infos = capture.Messages(engine::LogChannel::INFO);
  const auto said = std::count_if(infos.begin(), infos.end(), [](const std::string& line) {
    return line.find("no sound device: playing silent") != std::string::npos;
  });
  EXPECT_EQ(said, 1) << "said once";
}

// A full-scale square wave, mono: the loudest clip there can be.
engine::AudioClip FullScaleClip(float seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * engine::AudioClip::SAMPLE_RATE));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 == 0 ? 32767 : -32767;
  return engine::AudioClip("square", 1, std::move(samples));
}

// Plays what `play` asks on the mixer over the disk driver for a little real time, and returns what
// was written once the mixer has closed.
template <typename Play>
std::vector<float> Capture(Play play) {
  const testing_support::TempDir folder;
  const testing_support::DiskAudioCapture capture(folder.Path() / "out.raw");
  {
    engine::Scene scene;
    engine::AudioSystem& audio = engine::AudioSystem::Install(scene, engine::MixerAudioBackend::Open());
    EXPECT_EQ(audio.SoundLog(), nullptr) << "the mixer opens on the disk driver";
    auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    scene.Frame();
    play(source);
    SDL_Delay(400);
  }
  return capture.Samples();
}

TEST(MixerAudioBackend, ManyLoudOneShotsTogetherStayBelowFullScale) {
  const engine::AudioClip clip = FullScaleClip(0.3f);
  const std::vector<float> samples = Capture([&](engine::AudioSource& source) {
    for (int i = 0; i < 12; ++i) source.PlayOneShot(&clip, 1.0f, i % 2 == 0 ? -0.3f : 0.4f);
  });
  ASSERT_GT(samples.size(), 2u * 4410u) << "a tenth of a second at least was written";
  EXPECT_EQ(testing_support::DiskAudioCapture::CountBeyond(samples, 1.0f), 0u);
  EXPECT_LE(testing_support::DiskAudioCapture::Peak(samples, 0), engine::PeakLimiter::DEFAULT_CEILING + 1e-4f);
  EXPECT_GT(testing_support::DiskAudioCapture::Peak(samples, 0), 0.5f) << "and they are heard";
}

TEST(MixerAudioBackend, AOneShotIsHeardOnTheSideItIsPannedTo) {
  const engine::AudioClip clip = FullScaleClip(0.2f);
  struct Row {
    float pan;
    bool left, right;  // heard on that side
  };
  const Row rows[] = {{-1.0f, true, false}, {1.0f, false, true}, {0.0f, true, true}};
  for (const Row& row : rows) {
    const std::vector<float> samples = Capture([&](engine::AudioSource& source) { source.PlayOneShot(&clip, 0.5f, row.pan); });
    const float left = testing_support::DiskAudioCapture::Peak(samples, 0);
    const float right = testing_support::DiskAudioCapture::Peak(samples, 1);
    EXPECT_EQ(left > 0.1f, row.left) << "pan " << row.pan << ": left peak " << left;
    EXPECT_EQ(right > 0.1f, row.right) << "pan " << row.pan << ": right peak " << right;
    if (row.pan == 0.0f) {
      EXPECT_NEAR(left, right, 0.01f) << "the middle is even";
    }
  }
}

}  // namespace
