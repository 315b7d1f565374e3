// The master output's limiter: whatever comes in, nothing leaves beyond the ceiling; what stays below
// it passes untouched; after a peak the gain comes back over the release time.
#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int RATE = 44100;

// Interleaved stereo: the second channel is the first inverted at half level, so the first channel
// sets the peak.
std::vector<float> Sine(float amplitude, float seconds, float hertz = 440.0f) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * RATE) * 2);
  for (std::size_t frame = 0; frame < samples.size() / 2; ++frame) {
    const float value = amplitude * std::sin(6.2831853f * hertz * static_cast<float>(frame) / RATE);
    samples[frame * 2] = value;
    samples[frame * 2 + 1] = -0.5f * value;
  }
  return samples;
}

// `from` counts samples, not frames, so a stereo caller passes two per frame.
float Peak(const std::vector<float>& samples, std::size_t from = 0) {
  float peak = 0.0f;
  for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

TEST(PeakLimiter, NothingLeavesBeyondTheCeiling) {
  struct Row {
    const char* what;
    std::vector<float> signal;
  };
  std::vector<float> spikes(2 * 2000, 0.0f);
  // The step of 97 is odd, so spikes alternate between channels, positive on the first and
  // negative on the second. At i = 97 the spike is -(1 + 6) = -7, at i = 194 it is 1 + 5 = 6.
  for (std::size_t i = 0; i < spikes.size(); i += 97) spikes[i] = (i % 2 == 0 ? 1.0f : -1.0f) * (1.0f + static_cast<float>(i % 7));
  const Row rows[] = {
      {"a sine at +10 dB", Sine(3.2f, 0.2f)},
      {"a sine just over", Sine(0.9f, 0.2f)},
      {"lone spikes up to 8 times full scale, on either channel", spikes},
      {"a square of 20 sounds", std::vector<float>(2 * 3000, 20.0f)},
  };
  for (const Row& row : rows) {
    std::vector<float> samples = row.signal;
    // A fresh limiter for each row keeps the gain cut by one signal from helping the next.
    engine::PeakLimiter limiter(RATE);
    // Process works in place and takes a length in frames, half the sample count.
    limiter.Process(samples.data(), samples.size() / 2);
    EXPECT_LE(Peak(samples), limiter.Ceiling() * 1.0001f) << row.what;
  }
}

TEST(PeakLimiter, ASignalBelowTheCeilingPassesUnchanged) {
  const std::vector<float> signal = Sine(0.8f, 0.1f);
  std::vector<float> samples = signal;
  engine::PeakLimiter limiter(RATE);
  limiter.Process(samples.data(), samples.size() / 2);
  // Exact equality also rules out a delay: a shifted signal would differ.
  EXPECT_EQ(samples, signal);
  EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(PeakLimiter, AfterAPeakTheGainComesBackOverTheReleaseTime) {
  engine::PeakLimiter limiter(RATE, 0.9f, 0.1f);
  std::vector<float> loud = Sine(3.6f, 0.05f);
  limiter.Process(loud.data(), loud.size() / 2);
  // A peak of 3.6 under a ceiling of 0.9 needs a gain of 0.9 / 3.6 = 0.25.
  EXPECT_NEAR(limiter.Gain(), 0.25f, 0.05f) << "cut by about 12 dB";
  std::vector<float> quiet = Sine(0.2f, 0.6f);
  // The same limiter goes on with its gain still cut; 0.2 is far below the ceiling, so nothing
  // here calls for a new cut.
  limiter.Process(quiet.data(), quiet.size() / 2);
  EXPECT_GT(limiter.Gain(), 0.99f) << "back after six release times";
  // Looks at only the last 4410 frames, 0.1 s, because the start of the quiet part is still turned
  // down.
  EXPECT_NEAR(Peak(quiet, quiet.size() - 2 * 4410), 0.2f, 0.005f) << "the quiet end is heard at its own level";
}

}  // namespace
