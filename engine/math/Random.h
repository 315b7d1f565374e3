#pragma once
// A seeded source of uniform random numbers: the same seed gives the same draws on every machine
// (the mapping from raw bits to ranges is our own, not the standard library's distributions).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
  explicit Random(std::uint32_t seed = 0) : m_engine(seed) {}

  void Seed(std::uint32_t seed) { m_engine.seed(seed); }
  float Range(float min, float max);  // uniform in [min, max], both ends included
  int Range(int min, int max);        // uniform in [min, max); returns min when max <= min
  float Value() { return Range(0.0f, 1.0f); }  // uniform in [0, 1]

private:
  std::mt19937 m_engine;
};

}  // namespace engine
