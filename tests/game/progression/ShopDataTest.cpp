/*
 * Builds small shop and upgrade catalogues through MakeShop and MakeUpgrades and checks the
 * lookups over them, then the defaults of newly constructed entries. A shop holds named categories
 * in order, and their items are written here as an id and a price, where a price of 0 makes an
 * item free. A lookup that returns a pointer gives null on a miss, while the search for a free id
 * by category gives -1.
 */
#include "game/progression/ShopData.h"

#include <gtest/gtest.h>

#include "game/progression/SimpleTimingWeaponData.h"
#include "game/progression/UpgradeData.h"
#include "tests/game/progression/CatalogueBuilder.h"

namespace game {
namespace {

using testing::MakeShop;
using testing::MakeUpgrades;

TEST(ShopData, AShopWithoutCategoriesFindsNothing) {
  const auto shop = MakeShop({});
  EXPECT_EQ(shop->GetNumberOfCategories(), 0);
  EXPECT_EQ(shop->GetHighestPossibleContentOfCategories(), 0);
  EXPECT_TRUE(shop->GetFreeBuyableIds().empty());
  for (const int id : {-1, 0, 1}) {
    EXPECT_EQ(shop->GetBuyableData(id), nullptr);
    EXPECT_EQ(shop->GetCategory(id), nullptr);
  }
  EXPECT_EQ(shop->GetFreeBuyableId("Weapons"), -1);
}

TEST(ShopData, LookupsScanInCatalogueOrderAndTheFirstMatchWins) {
  // Id 5 stands in both categories; "Cloaks" has no free item; "Hats" has two, not in id order.
  const auto shop = MakeShop({{"Weapons", {{3, 50}, {5, 0}}},
                              {"Cloaks", {{5, 10}, {6, 20}, {7, 30}}},
                              {"Hats", {{9, 0}, {8, 0}}}});
  EXPECT_EQ(shop->GetNumberOfCategories(), 3);
  // The largest category decides this figure: the sizes are 2, 3 and 2, so it is 3 and not the
  // total of 7.
  EXPECT_EQ(shop->GetHighestPossibleContentOfCategories(), 3);
  EXPECT_EQ(shop->GetBuyableData(5)->m_price, 0);  // the Weapons occurrence
  EXPECT_EQ(shop->GetCategory(5)->m_name, "Weapons");
  EXPECT_EQ(shop->GetCategory(7)->m_name, "Cloaks");
  EXPECT_EQ(shop->GetCategory(4), nullptr);
  // Id 5 is listed once, because its Cloaks entry costs 10, and 9 stands before 8 because the
  // result is not sorted.
  EXPECT_EQ(shop->GetFreeBuyableIds(), (std::vector<int>{5, 9, 8}));

  EXPECT_EQ(shop->GetFreeBuyableId("Hats"), 9);
  EXPECT_EQ(shop->GetFreeBuyableId("Cloaks"), -1);
  EXPECT_EQ(shop->GetFreeBuyableId("hats"), -1);  // names compare case-sensitively
  EXPECT_EQ(ShopData::GetFreeBuyableId(shop->m_shopCategories[1]), -1);
  EXPECT_EQ(shop->m_shopCategories[1].GetSize(), 3);
}

TEST(WeaponUpgradeData, ATrackOfOneStepStartsAtItsMaximum) {
  const auto upgrades = MakeUpgrades({{100, 1}, {101, 4}}, {});
  const WeaponUpgradeData& single = *upgrades->m_upgradeDataList[0];
  // The top step index is the count less one, so a track of one step has its maximum at index 0.
  EXPECT_EQ(single.GetNumberOfUpgrades() - 1, 0);
  const WeaponUpgradeData& track = *upgrades->m_upgradeDataList[1];
  EXPECT_EQ(track.GetNumberOfUpgrades(), 4);
  EXPECT_FLOAT_EQ(track.GetUpgradeValue(0), 1.0f);
  EXPECT_FLOAT_EQ(track.GetUpgradeValue(3), 4.0f);
  EXPECT_EQ(upgrades->GetUpgradeData(101), &track);
  EXPECT_EQ(upgrades->GetUpgradeData(102), nullptr);
}

TEST(CatalogueEntries, NewAssetsTakeTheirDefaults) {
  const SimpleTimingWeaponData weapon;
  EXPECT_FLOAT_EQ(weapon.m_weaponDistance, 1.0f);
  EXPECT_FLOAT_EQ(weapon.m_depthScale, 1.0f);
  EXPECT_FLOAT_EQ(weapon.m_setUpTime, 0.1f);
  EXPECT_FLOAT_EQ(weapon.m_recoveryTime, 0.5f);
  EXPECT_EQ(weapon.m_weaponHolding, SimpleTimingWeaponData::WeaponHolding::ONE_HANDED_WEAPON);
  EXPECT_EQ(weapon.m_weaponType, SimpleTimingWeaponData::WeaponType::SHARP_WEAPON);
  // Both enums have a GUN_WEAPON, but with the values 3 and 2, so a number from one must not be
  // cast to the other.
  EXPECT_EQ(static_cast<int>(SimpleTimingWeaponData::WeaponHolding::GUN_WEAPON), 3);
  EXPECT_EQ(static_cast<int>(SimpleTimingWeaponData::WeaponType::GUN_WEAPON), 2);

  const BuyableObjectData item;
  EXPECT_EQ(item.m_mainColor, engine::Color::White());
  EXPECT_EQ(item.m_gradientColor, engine::Color::Black());
  EXPECT_EQ(item.m_price, 0);
}

}  // namespace
}  // namespace game
