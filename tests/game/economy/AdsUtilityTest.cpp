/*
 * Checks which advert bonus listeners hear for a multiplier and a run's currency, and that a
 * product too large for 32 bits is not announced at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "game/economy/AdsUtility.h"

namespace {

struct Heard {
  // Empty means that nothing was raised, which differs from a bonus of 0 that was announced, as in
  // the case 1 x 0.
  std::optional<std::int32_t> amount;
  Heard() { game::AdsUtility::OnCurrencyGainedByAds.Subscribe<&Heard::Gained>(this); }
  ~Heard() { game::AdsUtility::OnCurrencyGainedByAds.Unsubscribe<&Heard::Gained>(this); }
  void Gained(std::int32_t value) { amount = value; }
};

TEST(AdsUtilityTest, AnAdvertBonusIsTheMultiplierTimesTheRunsCurrencyAndNothingBeyond32Bits) {
  constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
  const struct {
    std::int32_t multiplier;
    std::int32_t currency;
    std::optional<std::int32_t> bonus;
  } cases[] = {
      {1, 175, 175},
      {2, 175, 350},
      {1, 0, 0},
      {1, MAX, MAX},
      {2, 1'073'741'824, std::nullopt},  // 2^31: one past the largest amount
      {3, 1'000'000'000, std::nullopt},
  };
  for (const auto& c : cases) {
    // A new listener for each case starts out empty, so an amount heard earlier can't hide a
    // missing event.
    Heard heard;
    game::AdsUtility::GainCurrencyWithAdsMultiplier(c.multiplier, c.currency);
    EXPECT_EQ(heard.amount, c.bonus) << c.multiplier << " x " << c.currency;
  }
}

}  // namespace
