#include "engine/math/Random.h"

namespace engine {

float Random::Range(float min, float max) {
  // Dividing by the largest draw makes both ends reachable.
  const double unit = static_cast<double>(m_engine()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps the draw unbiased for spans that do not divide 2^32.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  std::uint64_t draw = m_engine();
  while (draw >= limit) draw = m_engine();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
