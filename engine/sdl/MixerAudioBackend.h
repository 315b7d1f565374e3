#pragma once
// The audio backend that plays through SDL_mixer, for the program with a window. Open() starts SDL's
// audio and the mixer at 44100 Hz, stereo, 32-bit float (SDL converts for the device); it returns
// nullptr, and says why in one info line, when there is no device, so the caller goes on silent: a
// machine without a sound card is no error (ALSA's own messages are kept off the terminal). With
// SDL_AUDIODRIVER=dummy it opens without a device. The first MAX_SOURCES sources each own a reserved
// mixer channel for their clip; one-shots share a group of ONE_SHOT_CHANNELS channels, and when all
// of them sound the oldest one-shot gives way, and each one-shot is panned by constant power (the
// middle is 3 dB down on each side, so a sound keeps its loudness as it moves). Each clip is converted
// once, at Prepare or first play. The mix is summed in floats without clipping and goes through a
// PeakLimiter last, so that no sample reaches the device beyond its ceiling.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
  static constexpr int MAX_SOURCES = 16;
  static constexpr int ONE_SHOT_CHANNELS = 32;

  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;  // halts every channel and closes the mixer
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  const char* Name() const override { return "SDL_mixer"; }
  void Prepare(const AudioClip& clip) override;
  void Play(std::int32_t source, const Ref<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(std::int32_t source) override;
  void PlayOneShot(std::int32_t source, const Ref<const AudioClip>& clip, float volume, float pan) override;
  void SetVolume(std::int32_t source, float volume) override;
  bool IsPlaying(std::int32_t source) const override;
  void SetListenerVolume(float volume) override;

private:
  MixerAudioBackend();
  static void LimitMix(void* backend, unsigned char* stream, int bytes);  // the mixer's post-mix hook

  struct Converted {
    std::vector<float> samples;  // stereo, interleaved, as the mixer was opened
    Mix_Chunk* chunk = nullptr;  // points into samples
  };
  Mix_Chunk* ChunkOf(const AudioClip& clip);

  std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> m_chunks;
  PeakLimiter m_limiter;  // touched by the audio thread only, once the hook is set
};

}  // namespace engine
