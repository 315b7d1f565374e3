#pragma once
// What the spending bot buys first among what it can afford between runs: the cheapest thing; an
// upgrade step of the weapon before anything else; anything before a shop item (a look, nothing
// to play with). Within a rank the cheapest comes first, so every policy spends until nothing is
// affordable.
#include <optional>
#include <string_view>

namespace app {

struct BuyingPolicy {
  enum class Rule { CHEAPEST, UPGRADES_FIRST, COSMETICS_LAST };
  enum class Kind { UPGRADE_STEP, BASIC_UPGRADE, SHOP_ITEM };  // what a purchase is

  Rule rule = Rule::CHEAPEST;

  // "cheapest", "upgrades-first", "cosmetics-last"
  static std::optional<BuyingPolicy> FromName(std::string_view name);
  static constexpr const char* NAMES = "cheapest, upgrades-first or cosmetics-last";  // for messages
  const char* Name() const;
  // Lower ranks are bought first; the cheapest within a rank.
  int Rank(Kind kind) const;
};

}  // namespace app
