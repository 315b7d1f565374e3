#pragma once
// A static relay that turns a watched rewarded video into an amount of currency.
// The advert button raises OnAdMultiplierWatched; the game manager answers with
// GainCurrencyWithAdsMultiplier, which raises OnCurrencyGainedByAds for the currency manager.
#include <cstdint>

#include "engine/events/Event.h"

namespace game {

class AdsUtility {
public:
  static inline engine::Event<std::int32_t> OnAdMultiplierWatched;  // the extra multiplier a video earned
  static inline engine::Event<std::int32_t> OnCurrencyGainedByAds;  // the currency that video earned

  // Raises OnCurrencyGainedByAds(multiplier x currency); a product beyond 32 bits raises nothing.
  static void GainCurrencyWithAdsMultiplier(std::int32_t multiplier, std::int32_t currency);
};

}  // namespace game
