#pragma once
// AudioClip: a sound held in memory as PCM at 44100 Hz, mono or stereo (interleaved), stored as
// 32-bit floats in [-1, 1] or as 16-bit integers. An authored asset: the clips are made at start
// (synthesized from data recipes, since the game ships no recordings), outlive every scene that
// plays them, and are referred to by Ref<const AudioClip>. Immutable once made.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class AudioClip : public Object {
public:
  static constexpr int SAMPLE_RATE = 44100;  // frames per second of every clip
  enum class SampleFormat { FLOAT32, INT16 };

  // `samples` interleaved, `channels` 1 or 2; a trailing partial frame is dropped.
  AudioClip(std::string name, int channels, std::vector<float> samples);
  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

  int Channels() const { return m_channels; }
  SampleFormat Format() const { return m_format; }
  std::size_t FrameCount() const { return m_frames; }  // samples per channel
  double LengthSeconds() const { return static_cast<double>(m_frames) / SAMPLE_RATE; }

  // One sample as a float in [-1, 1], whatever the storage; frame < FrameCount(), channel < Channels().
  float Sample(std::size_t frame, int channel) const;
  const std::vector<float>& FloatSamples() const { return m_float; }      // empty for INT16 clips
  const std::vector<std::int16_t>& Int16Samples() const { return m_int16; }  // empty for FLOAT32 clips

private:
  int m_channels = 1;
  SampleFormat m_format = SampleFormat::FLOAT32;
  std::size_t m_frames = 0;
  std::vector<float> m_float;
  std::vector<std::int16_t> m_int16;
};

}  // namespace engine
