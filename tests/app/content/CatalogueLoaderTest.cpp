/*
 * Checks the catalogue loader on good and bad input. A minimal file is read field by field, and
 * the shipped one is held to looser limits on its size and prices. Then a table of single changes
 * is applied to copies of the minimal file, and each copy must be refused with an error that gives
 * the file, the path of the field and the reason. Text that is not JSON and a file that does not
 * exist must fail with the same error type. The table relies on the ids and the order of entries
 * in the minimal file, so a change there can invalidate its rows.
 */
#include "app/content/CatalogueLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/content/CatalogueError.h"
#include "game/progression/WeaponModelData.h"

namespace app {
namespace {

using game::BuyableObjectData;
using game::Catalogue;
using game::ShopData;
using game::UpgradeData;
using game::WeaponModelData;
using game::WeaponUpgradeData;
using nlohmann::json;

const std::filesystem::path MINIMAL = std::filesystem::path(BLADEWOOD_TEST_DATA_DIR) / "catalogue/minimal.json";
const std::filesystem::path SHIPPED =
    std::filesystem::path(BLADEWOOD_TEST_DATA_DIR) / "../../data" / CatalogueLoader::CATALOGUE_FILENAME;

// Parses without the loader's own checks, so a test can alter the document before the loader sees
// it.
json ReadJson(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return json::parse(stream);
}

TEST(CatalogueLoader, ReadsEveryFieldAndDefaultsTheOptionalOnes) {
  // Kept for the whole test, because the pointers taken below refer to objects it holds.
  const Catalogue catalogue = CatalogueLoader::Load(MINIMAL);
  const ShopData& shop = *catalogue.m_shopData;
  ASSERT_EQ(shop.GetNumberOfCategories(), 2);
  EXPECT_EQ(shop.m_shopCategories[1].m_name, "Cloaks");

  // The argument is an id, not a position in a category. The cast checks the type the loader
  // created: null would mean a plain item instead of a weapon.
  const auto* stick = dynamic_cast<const WeaponModelData*>(shop.GetBuyableData(0));
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->m_weaponModelKey, "weapons/stick");
  EXPECT_EQ(stick->m_weaponShopSFXKey, "");
  // The stick stands for the defaults, white for the main colour and black for the gradient; the
  // axe below gives its own.
  EXPECT_EQ(stick->m_mainColor, engine::Color::White());
  EXPECT_EQ(stick->m_gradientColor, engine::Color::Black());

  const auto* axe = dynamic_cast<const WeaponModelData*>(shop.GetBuyableData(1));
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->m_name, "Axe");
  EXPECT_EQ(axe->m_price, 100);
  EXPECT_EQ(axe->m_description, "An axe.");
  EXPECT_EQ(axe->m_spriteKey, "icons/axe");
  EXPECT_EQ(axe->m_weaponShopSFXKey, "sfx/axe");
  EXPECT_EQ(axe->m_mainColor, (engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
  // An alpha of 0.5 shows that the fourth number is read and not fixed at 1.
  EXPECT_EQ(axe->m_gradientColor, (engine::Color{0.0f, 0.5f, 0.0f, 0.5f}));

  const BuyableObjectData* cloak = shop.GetBuyableData(11);
  ASSERT_NE(cloak, nullptr);
  // The same lookup finds items of the other category, but this one must not be a weapon.
  EXPECT_EQ(dynamic_cast<const WeaponModelData*>(cloak), nullptr);

  const UpgradeData& upgrades = *catalogue.m_upgradeData;
  ASSERT_EQ(upgrades.m_upgradeDataList.size(), 2u);
  // These compare addresses: the catalogue's direct references must lead to the very entries in
  // the upgrade lists, not to equal copies. Tracks and basic upgrades have separate lookups.
  EXPECT_EQ(catalogue.m_rangeUpgradeData.Get(), upgrades.GetUpgradeData(100));
  EXPECT_EQ(catalogue.m_recoveryUpgradeData.Get(), upgrades.GetUpgradeData(101));
  EXPECT_EQ(catalogue.m_basicHealthUpgradeData.Get(), upgrades.GetBasicUpgradeData(200));
  const WeaponUpgradeData& recovery = *catalogue.m_recoveryUpgradeData;
  ASSERT_EQ(recovery.GetNumberOfUpgrades(), 3);
  // Steps count from 0, so index 2 is the last of the three.
  EXPECT_EQ(recovery.m_upgradeStateList[2].m_price, 60);
  EXPECT_FLOAT_EQ(recovery.GetUpgradeValue(2), 0.3f);
  EXPECT_EQ(catalogue.m_basicHealthUpgradeData->m_price, 40);
}

TEST(CatalogueLoader, TheShippedCatalogueLoadsAndOffersAFirstUpgradeWithinThreeRuns) {
  const Catalogue catalogue = CatalogueLoader::Load(SHIPPED);
  const ShopData& shop = *catalogue.m_shopData;
  // Lower bounds instead of exact counts let the shipped content grow without breaking this test.
  ASSERT_GE(shop.GetNumberOfCategories(), 2);
  const ShopData::ShopCategory& weapons = shop.m_shopCategories[0];
  EXPECT_EQ(weapons.m_name, "Weapons");
  EXPECT_GE(weapons.GetSize(), 4);
  for (const auto& item : weapons.m_content) EXPECT_NE(dynamic_cast<const WeaponModelData*>(item.get()), nullptr);
  EXPECT_GE(shop.m_shopCategories[1].GetSize(), 3);
  EXPECT_GE(catalogue.m_rangeUpgradeData->GetNumberOfUpgrades(), 5);
  EXPECT_GE(catalogue.m_recoveryUpgradeData->GetNumberOfUpgrades(), 5);

  // A run pays its whole score plus half the square of its seconds: a beginner's run of about 72 s
  // (two hits and out) pays about 2600, the time term dwarfing the score. The cheapest first
  // purchase must take more than one such run and no more than three.
  constexpr int BEGINNER_RUN_PAY = 72 * 72 / 2;
  // Starting with the health upgrade means the list has an entry even if there are no tracks, so
  // the minimum below exists.
  std::vector<int> firstPrices = {catalogue.m_basicHealthUpgradeData->m_price};
  for (const auto& track : catalogue.m_upgradeData->m_upgradeDataList) {
    // Step 1 is taken as a track's first purchase, step 0 being where it starts. A track with a
    // single step makes at() throw, which fails the test.
    firstPrices.push_back(track->m_upgradeStateList.at(1).m_price);
  }
  const int cheapest = *std::min_element(firstPrices.begin(), firstPrices.end());
  // 72 * 72 / 2 is 2592, so the cheapest price must lie from 2593 to 7776.
  EXPECT_GT(cheapest, BEGINNER_RUN_PAY);
  EXPECT_LE(cheapest, 3 * BEGINNER_RUN_PAY);
}

// Each case breaks the minimal catalogue in one place.
struct BadCatalogue {
  // Also used in the test's name and the temporary file's name, so it must be unique and hold only
  // letters, digits or underscores.
  const char* name;
  const char* pointer;          // the field to change
  std::optional<json> value;    // its new value; none = remove the field
  // Usually the changed field, but not always: pricing a category's only free item at 5 is
  // reported on the whole item list.
  const char* expectedPath;
  const char* expectedReason;   // a part of the reason
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const BadCatalogue& c, std::ostream* os) { *os << c.name; }

class CatalogueLoaderErrors : public ::testing::TestWithParam<BadCatalogue> {};

// Each case changes a fresh copy of the minimal document, writes it out and loads it through the
// file path, so the error can be checked for the real file name.
TEST_P(CatalogueLoaderErrors, NameTheFileTheFieldAndTheReason) {
  const BadCatalogue& bad = GetParam();
  json document = ReadJson(MINIMAL);
  const json::json_pointer pointer(bad.pointer);
  if (bad.value) {
    document[pointer] = *bad.value;
  } else {
    // A field is removed through its parent, using the last part of the pointer as the key. This
    // works for object fields only; a list entry cannot be erased by a text key.
    document[pointer.parent_pointer()].erase(pointer.back());
  }
  // A file name for each case keeps cases run in parallel from overwriting each other.
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / (std::string("catalogue-") + bad.name + ".json");
  // The unnamed stream closes at the end of this statement, so the text is fully written before
  // the loader opens the file.
  std::ofstream(file) << document.dump(2);

  try {
    CatalogueLoader::Load(file);
    FAIL() << "the catalogue loaded";
  } catch (const CatalogueError& error) {
    EXPECT_EQ(error.File(), file.string());
    EXPECT_EQ(error.Path(), bad.expectedPath);
    EXPECT_NE(error.Reason().find(bad.expectedReason), std::string::npos) << error.Reason();
    // The full message is the file, the path and the reason joined by colons.
    EXPECT_EQ(std::string(error.what()), file.string() + ": " + bad.expectedPath + ": " + error.Reason());
  }
  std::filesystem::remove(file);
}

// Ids must be unique across categories, and across tracks and basic upgrades together: giving a
// basic upgrade id 101 clashes with the second track. The category name with a zero character
// passes its length of 6, or the string would stop at "Cl". The id 3000000000 lies above
// 2147483647, the largest 32-bit signed integer. The function at the end names each test after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Table, CatalogueLoaderErrors,
    ::testing::Values(
        BadCatalogue{"DuplicateShopId", "/shop/categories/1/items/1/id", 0, "/shop/categories/1/items/1/id",
                     "id 0 is already used by /shop/categories/0/items/0"},
        BadCatalogue{"DuplicateUpgradeId", "/upgrades/basicUpgrades/0/id", 101, "/upgrades/basicUpgrades/0/id",
                     "id 101 is already used by /upgrades/tracks/1"},
        BadCatalogue{"DuplicateCategoryName", "/shop/categories/1/name", "Weapons", "/shop/categories/1/name",
                     "category name \"Weapons\" is already used by /shop/categories/0/name"},
        BadCatalogue{"ControlCharacterInCategoryName", "/shop/categories/1/name", std::string("Cl\0aks", 6),
                     "/shop/categories/1/name", "cannot hold control characters"},
        BadCatalogue{"TwoFreeItems", "/shop/categories/0/items/1/price", 0, "/shop/categories/0/items/1/price",
                     "a second free item in this category; the first is /shop/categories/0/items/0"},
        BadCatalogue{"NoFreeItem", "/shop/categories/1/items/0/price", 5, "/shop/categories/1/items",
                     "no free item"},
        BadCatalogue{"NegativePrice", "/shop/categories/1/items/1/price", -50, "/shop/categories/1/items/1/price",
                     "cannot be negative"},
        BadCatalogue{"EmptyTrack", "/upgrades/tracks/0/steps", json::array(), "/upgrades/tracks/0/steps",
                     "at least one step"},
        BadCatalogue{"RecoveryZero", "/upgrades/tracks/1/steps/2/value", 0, "/upgrades/tracks/1/steps/2/value",
                     "above 0"},
        BadCatalogue{"RecoveryNegative", "/upgrades/tracks/1/steps/0/value", -0.5, "/upgrades/tracks/1/steps/0/value",
                     "above 0"},
        BadCatalogue{"PriceAsText", "/shop/categories/1/items/0/price", "free", "/shop/categories/1/items/0/price",
                     "must be a whole number"},
        BadCatalogue{"PriceWithFraction", "/shop/categories/0/items/1/price", 1.5, "/shop/categories/0/items/1/price",
                     "must be a whole number"},
        BadCatalogue{"IdTooLarge", "/shop/categories/0/items/1/id", 3000000000u, "/shop/categories/0/items/1/id",
                     "out of range"},
        BadCatalogue{"ValueAsText", "/upgrades/tracks/0/steps/1/value", "far", "/upgrades/tracks/0/steps/1/value",
                     "must be a number"},
        BadCatalogue{"NameAsNumber", "/shop/categories/0/name", 7, "/shop/categories/0/name", "must be text"},
        BadCatalogue{"ItemsAsObject", "/shop/categories/0/items", json::object(), "/shop/categories/0/items",
                     "must be a list"},
        BadCatalogue{"ShortColour", "/shop/categories/0/items/1/mainColor", json::array({1, 1, 1}),
                     "/shop/categories/0/items/1/mainColor", "a list of 4 numbers"},
        BadCatalogue{"MissingName", "/upgrades/basicUpgrades/0/name", std::nullopt, "/upgrades/basicUpgrades/0/name",
                     "missing field"},
        BadCatalogue{"MissingStepPrice", "/upgrades/tracks/0/steps/0/price", std::nullopt,
                     "/upgrades/tracks/0/steps/0/price", "missing field"},
        BadCatalogue{"MissingShop", "/shop", std::nullopt, "/shop", "missing field"},
        BadCatalogue{"UnknownKind", "/shop/categories/1/items/0/kind", "hat", "/shop/categories/1/items/0/kind",
                     "unknown kind \"hat\""},
        BadCatalogue{"TwoRangeTracks", "/upgrades/tracks/1/stat", "range", "/upgrades/tracks/1/stat",
                     "\"range\" is already held by /upgrades/tracks/0/stat"},
        BadCatalogue{"NoHealthUpgrade", "/upgrades/basicUpgrades", json::array(), "/upgrades/basicUpgrades",
                     "no basic upgrade with effect \"extraHealth\""}),
    [](const ::testing::TestParamInfo<BadCatalogue>& info) { return std::string(info.param.name); });

// These failures come before any field is read, so there is no field path to report.
TEST(CatalogueLoader, AFileThatIsNotJsonOrIsMissingNamesTheFile) {
  try {
    // Parse takes the text itself and a name to use in errors; the text here breaks off inside a
    // list.
    CatalogueLoader::Parse("{ \"shop\": [1, 2", "data/catalogue.json");
    FAIL() << "the catalogue loaded";
  } catch (const CatalogueError& error) {
    EXPECT_EQ(error.Path(), "");
    // rfind from position 0 tests only the start of the text, which leaves the parser's own
    // wording after it free to vary.
    EXPECT_EQ(error.Reason().rfind("not valid JSON: ", 0), 0u) << error.Reason();
    EXPECT_NE(error.Reason().find("line 1"), std::string::npos) << error.Reason();
    // With no field path, the message goes straight from the file to the reason, without an empty
    // part between them.
    EXPECT_EQ(std::string(error.what()).rfind("data/catalogue.json: not valid JSON", 0), 0u) << error.what();
  }

  const std::filesystem::path missing = std::filesystem::path(::testing::TempDir()) / "no-such-catalogue.json";
  try {
    CatalogueLoader::Load(missing);
    FAIL() << "the catalogue loaded";
  } catch (const CatalogueError& error) {
    EXPECT_EQ(error.File(), missing.string());
    // Only the fixed opening is compared, since the detail after it may differ between systems.
    EXPECT_EQ(error.Reason().rfind("cannot be opened: ", 0), 0u) << error.Reason();
  }
}

}  // namespace
}  // namespace app
