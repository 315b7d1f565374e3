#pragma once
// What the real mixer sends to the device, captured through SDL's disk audio driver: the driver
// writes the output as it plays, in real time, in the format the mixer opened (stereo 32-bit floats,
// interleaved) to a file, which the test reads back once the mixer has closed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScopedEnvironment.h"

namespace testing_support {

class DiskAudioCapture {
public:
  explicit DiskAudioCapture(std::filesystem::path file) : m_file(std::move(file)) {
    m_environment.Set("SDL_AUDIODRIVER", "disk");
    m_environment.Set("SDL_DISKAUDIOFILE", m_file.string().c_str());
  }

  // Every sample written so far, left and right interleaved.
  std::vector<float> Samples() const {
    std::ifstream in(m_file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    for (std::size_t i = 0; i < samples.size(); ++i) std::memcpy(&samples[i], bytes.data() + i * sizeof(float), sizeof(float));
    return samples;
  }

  static std::size_t CountBeyond(const std::vector<float>& samples, float limit) {
    std::size_t count = 0;
    for (const float sample : samples) count += std::fabs(sample) > limit ? 1 : 0;
    return count;
  }
  // The largest magnitude of one channel (0 left, 1 right).
  static float Peak(const std::vector<float>& samples, std::size_t channel) {
    float peak = 0.0f;
    for (std::size_t i = channel; i < samples.size(); i += 2) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
  }

private:
  std::filesystem::path m_file;
  ScopedEnvironment m_environment;
};

}  // namespace testing_support
