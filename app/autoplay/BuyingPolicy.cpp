/*
 * Maps each buying rule to its name and back, and ranks kinds of purchase for
 * AutoplayBot::PlanPurchase, which compares rank before price.
 */
#include "app/autoplay/BuyingPolicy.h"

namespace app {

std::optional<BuyingPolicy> BuyingPolicy::FromName(std::string_view name) {
  for (const Rule rule : {Rule::CHEAPEST, Rule::UPGRADES_FIRST, Rule::COSMETICS_LAST}) {
    if (name == BuyingPolicy{rule}.Name()) return BuyingPolicy{rule};
  }
  return std::nullopt;
}

const char* BuyingPolicy::Name() const {
  switch (rule) {
    case Rule::CHEAPEST: return "cheapest";
    case Rule::UPGRADES_FIRST: return "upgrades-first";
    case Rule::COSMETICS_LAST: return "cosmetics-last";
  }
  return "cheapest";
}

int BuyingPolicy::Rank(Kind kind) const {
  switch (rule) {
    case Rule::CHEAPEST: return 0;
    // An affordable step at 500 has key (0, 500) and beats a basic upgrade at 50 with key (1, 50).
    case Rule::UPGRADES_FIRST: return kind == Kind::UPGRADE_STEP ? 0 : 1;
    case Rule::COSMETICS_LAST: return kind == Kind::SHOP_ITEM ? 1 : 0;
  }
  return 0;
}

}  // namespace app
