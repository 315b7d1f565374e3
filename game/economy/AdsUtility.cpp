#include "game/economy/AdsUtility.h"

#include <limits>

namespace game {

void AdsUtility::GainCurrencyWithAdsMultiplier(std::int32_t multiplier, std::int32_t currency) {
  // A bonus past the 32-bit range would wrap to a wrong (even negative) amount: it grants nothing.
  const std::int64_t product = static_cast<std::int64_t>(multiplier) * static_cast<std::int64_t>(currency);
  if (product > std::numeric_limits<std::int32_t>::max() || product < std::numeric_limits<std::int32_t>::min()) return;
  OnCurrencyGainedByAds.Raise(static_cast<std::int32_t>(product));
}

}  // namespace game
