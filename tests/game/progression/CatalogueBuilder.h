#pragma once
// Small catalogues written in a test's own lines: categories of (id, price) items, tracks of n steps
// and basic upgrades by id.
#include <memory>
#include <string>
#include <vector>

#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"

namespace game::testing {

struct ItemRecipe {
  int id = 0;
  int price = 0;
};
struct CategoryRecipe {
  std::string name;
  std::vector<ItemRecipe> items;
};
struct TrackRecipe {
  int id = 0;
  int steps = 1;
};

inline std::unique_ptr<ShopData> MakeShop(const std::vector<CategoryRecipe>& categories) {
  auto shop = std::make_unique<ShopData>();
  for (const CategoryRecipe& recipe : categories) {
    ShopData::ShopCategory category;
    category.m_name = recipe.name;
    for (const ItemRecipe& itemRecipe : recipe.items) {
      auto item = std::make_unique<BuyableObjectData>();
      item->m_uniqueId = itemRecipe.id;
      item->m_price = itemRecipe.price;
      category.m_content.push_back(std::move(item));
    }
    shop->m_shopCategories.push_back(std::move(category));
  }
  return shop;
}

// Step i of a track costs 10 * i and holds the value i + 1.
inline std::unique_ptr<UpgradeData> MakeUpgrades(const std::vector<TrackRecipe>& tracks,
                                                 const std::vector<int>& basicUpgradeIds) {
  auto upgrades = std::make_unique<UpgradeData>();
  for (const TrackRecipe& recipe : tracks) {
    auto track = std::make_unique<WeaponUpgradeData>();
    track->m_uniqueId = recipe.id;
    for (int step = 0; step < recipe.steps; ++step) {
      track->m_upgradeStateList.push_back({10 * step, static_cast<float>(step + 1)});
    }
    upgrades->m_upgradeDataList.push_back(std::move(track));
  }
  for (const int id : basicUpgradeIds) {
    auto basic = std::make_unique<BasicUpgradeData>();
    basic->m_uniqueId = id;
    upgrades->m_basicUpgradeDataList.push_back(std::move(basic));
  }
  return upgrades;
}

}  // namespace game::testing
