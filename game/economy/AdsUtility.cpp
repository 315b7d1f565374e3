#include "game/economy/AdsUtility.h"

namespace game {

void AdsUtility::GainCurrencyWithAdsMultiplier(std::int32_t multiplier, std::int32_t currency) {
  // Wraps like the 32-bit product it is, without the undefined behaviour of signed overflow.
  const auto product = static_cast<std::uint32_t>(multiplier) * static_cast<std::uint32_t>(currency);
  OnCurrencyGainedByAds.Raise(static_cast<std::int32_t>(product));
}

}  // namespace game
