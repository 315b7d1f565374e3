#pragma once
// The last stage of the master output: a peak limiter on interleaved stereo floats, so that however
// many sounds pile up, no sample leaves the ceiling (and so never full scale). Its gain drops at once
// to what the loudest channel of a frame needs (no sample overshoots, at the cost of a little
// distortion on the first frame of a peak) and recovers towards 1 over the release time. A signal
// that stays below the ceiling passes unchanged. No allocation: it runs in the audio thread.
#include <cstddef>

namespace engine {

class PeakLimiter {
public:
  static constexpr float DEFAULT_CEILING = 0.891f;        // -1 dBFS: room for the device's conversion
  static constexpr float DEFAULT_RELEASE_SECONDS = 0.15f;  // back from a 6 dB cut in about a tenth of a second

  PeakLimiter(int sampleRate, float ceiling = DEFAULT_CEILING, float releaseSeconds = DEFAULT_RELEASE_SECONDS);

  void Process(float* interleavedStereo, std::size_t frames);
  float Gain() const { return m_gain; }  // what the last frame was scaled by
  float Ceiling() const { return m_ceiling; }

private:
  float m_ceiling;
  float m_releasePerFrame;  // the share of the way back to 1 the gain goes each frame
  float m_gain = 1.0f;
};

}  // namespace engine
