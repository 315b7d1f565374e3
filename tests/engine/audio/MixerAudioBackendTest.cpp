// The SDL_mixer backend as the program with a window uses it: it opens on SDL's dummy driver without
// any device, and a driver that cannot open leaves the game silent on the null backend, with the
// reason in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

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
  engine::AudioSystem& audio = engine::AudioSystem::Install(scene, engine::AudioOutput::MIXER);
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
  engine::AudioSystem& audio = engine::AudioSystem::Install(scene, engine::AudioOutput::MIXER);
  EXPECT_NE(audio.SoundLog(), nullptr);
  EXPECT_TRUE(capture.Messages(engine::LogChannel::ERROR).empty()) << "no sound card is no error";
  const std::vector<std::string> infos = capture.Messages(engine::LogChannel::INFO);
  const auto said = std::count_if(infos.begin(), infos.end(), [](const std::string& line) {
    return line.find("no sound device: playing silent") != std::string::npos;
  });
  EXPECT_EQ(said, 1) << "said once";
}

}  // namespace
