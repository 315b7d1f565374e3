#pragma once
// Float-to-integer truncation and integer sums for the game's figures. A plain cast of a float
// outside the 32-bit range (or of NaN), like an overflowing sum, is undefined behaviour; these
// saturate instead, so a huge score or a hand-edited save can never crash a payout.
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

inline std::int32_t TruncateToInt32(float value) {
  if (std::isnan(value)) return 0;
  constexpr float LIMIT = 2147483648.0f;  // 2^31, exact as a float
  if (value >= LIMIT) return std::numeric_limits<std::int32_t>::max();
  if (value < -LIMIT) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// A balance or running total near the 32-bit limit plus a huge change stays at the limit.
inline std::int32_t SaturatingAdd(std::int32_t total, std::int64_t change) {
  const std::int64_t sum = static_cast<std::int64_t>(total) + change;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace game
