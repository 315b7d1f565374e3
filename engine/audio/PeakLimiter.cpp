#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : m_ceiling(std::clamp(ceiling, 0.01f, 1.0f)),
      // A one-pole return: after releaseSeconds the gain has gone 1 - 1/e of the way back.
      m_releasePerFrame(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(std::max(sampleRate, 1))))) {}

void PeakLimiter::Process(float* samples, std::size_t frames) {
  for (std::size_t frame = 0; frame < frames; ++frame) {
    float& left = samples[frame * 2];
    float& right = samples[frame * 2 + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    m_gain += (1.0f - m_gain) * m_releasePerFrame;
    if (peak * m_gain > m_ceiling) m_gain = m_ceiling / peak;
    left *= m_gain;
    right *= m_gain;
  }
}

}  // namespace engine
