/*
 * Builds an audio clip from interleaved samples in one of two formats and reads either back as
 * floats. The channel count is settled before anything else, because the frame count and the
 * trimming both rest on it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

namespace {
// With asserts compiled out the clamp still gives 1 or 2, so the constructors never divide by
// zero.
int CheckedChannels(int channels) {
  assert((channels == 1 || channels == 2) && "an audio clip is mono (1) or stereo (2)");
  return std::clamp(channels, 1, 2);
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : Object(std::move(name)), m_channels(CheckedChannels(channels)), m_format(SampleFormat::FLOAT32) {
  // Integer division does the dropping: 7 stereo samples make 3 frames and are cut to 6.
  m_frames = samples.size() / static_cast<std::size_t>(m_channels);
  samples.resize(m_frames * static_cast<std::size_t>(m_channels));
  m_float = std::move(samples);
}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : Object(std::move(name)), m_channels(CheckedChannels(channels)), m_format(SampleFormat::INT16) {
  m_frames = samples.size() / static_cast<std::size_t>(m_channels);
  samples.resize(m_frames * static_cast<std::size_t>(m_channels));
  m_int16 = std::move(samples);
}

float AudioClip::Sample(std::size_t frame, int channel) const {
  const std::size_t index = frame * static_cast<std::size_t>(m_channels) + static_cast<std::size_t>(channel);
  if (m_format == SampleFormat::FLOAT32) return m_float[index];
  // -32768 becomes -1, 32767 just under 1.
  return static_cast<float>(m_int16[index]) / 32768.0f;
}

}  // namespace engine
