/*
 * Turns catalogue JSON into a game::Catalogue and fails at the offending field when a rule is
 * broken. Load goes through Parse, and Parse through FromDocument, which reads the shop, then the
 * upgrades, and then rejects unknown keys. That last check depends on the readers having asked for
 * every key they know, so it has to stay at the end. Shop and upgrades claim ids in separate sets,
 * so one id may occur once in each.
 */
#include "app/content/CatalogueLoader.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/data/DataDocument.h"
#include "engine/data/DataField.h"
#include "engine/data/UniqueKeys.h"
#include "app/content/CatalogueError.h"
#include "game/progression/WeaponModelData.h"

namespace app {

namespace {

using Field = engine::DataField;
using game::BasicUpgradeData;
using game::BuyableObjectData;
using game::Catalogue;
using game::ShopData;
using game::WeaponModelData;
using game::WeaponUpgradeData;

// Ids are written to the save file; prices are paid from a 32-bit balance and must stay within
// what a player can earn in a (long) while. A negative price would pay the player.
constexpr std::int32_t MAX_ID = 999999;
constexpr std::int32_t MAX_PRICE = 100000000;
constexpr float MAX_STAT_VALUE = 100.0f;  // a range share or seconds of recovery

std::int32_t ReadPrice(const Field& price) { return price.Int32(0, MAX_PRICE); }

// Reads the fields all entries share. Shop items and basic upgrades must give a price; a track may
// leave it out, since its steps carry their own. An optional field that is absent leaves the
// entry's default in place.
void ReadEntry(const Field& field, BuyableObjectData& entry, bool priceRequired) {
  entry.m_uniqueId = field["id"].Int32(0, MAX_ID);
  entry.m_name = field["name"].Text();
  entry.SetName(entry.m_name);
  if (priceRequired || field.Has("price")) entry.m_price = ReadPrice(field["price"]);
  if (field.Has("description")) entry.m_description = field["description"].Text();
  if (field.Has("sprite")) entry.m_spriteKey = field["sprite"].Text();
  if (field.Has("mainColor")) entry.m_mainColor = field["mainColor"].ToColor();
  if (field.Has("gradientColor")) entry.m_gradientColor = field["gradientColor"].ToColor();
}

std::unique_ptr<BuyableObjectData> ReadShopItem(const Field& field) {
  const Field kind = field["kind"];
  const std::string kindName = kind.Text();
  if (kindName == "item") {
    auto item = std::make_unique<BuyableObjectData>();
    ReadEntry(field, *item, true);
    return item;
  }
  if (kindName == "weaponModel") {
    auto model = std::make_unique<WeaponModelData>();
    ReadEntry(field, *model, true);
    model->m_weaponModelKey = field["weaponModel"].Text();
    if (field.Has("weaponShopSFX")) model->m_weaponShopSFXKey = field["weaponShopSFX"].Text();
    return model;
  }
  kind.Fail("unknown kind \"" + kindName + "\" (expected \"item\" or \"weaponModel\")");
}

void ReadShop(const Field& field, ShopData& shop) {
  // Both sets outlive the category loop, so an id or a name repeated in another category is
  // refused as well.
  engine::UniqueKeys ids;
  engine::UniqueKeys names;
  for (const Field& categoryField : field["categories"].Elements()) {
    ShopData::ShopCategory category;
    const Field name = categoryField["name"];
    category.m_name = name.Text();
    names.Claim("\"" + category.m_name + "\"", name, "category name");
    // The save file keys equipment by this name: it must come back from the XML unchanged.
    const bool hasControlCharacter = std::any_of(category.m_name.begin(), category.m_name.end(), [](char c) {
      // The cast matters: where char is signed, a UTF-8 byte such as 0xC3 is negative and would
      // otherwise count as below 0x20.
      return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    if (hasControlCharacter) name.Fail("a category name cannot hold control characters");

    // Path of the category's free item, empty until one is found; it serves as the flag and as the
    // text of the error. Prices 0, 50, 0 fail at the third item; prices 50 and 80 alone fail after
    // the loop.
    std::string firstFree;
    for (const Field& itemField : categoryField["items"].Elements()) {
      std::unique_ptr<BuyableObjectData> item = ReadShopItem(itemField);
      ids.Claim(item->m_uniqueId, itemField["id"], "id");
      if (item->IsFree()) {
        if (!firstFree.empty()) {
          itemField["price"].Fail("a second free item in this category; the first is " + firstFree);
        }
        firstFree = itemField.Path();
      }
      // The move empties item, so the id claim and the free-item check have to come before it.
      category.m_content.push_back(std::move(item));
    }
    if (firstFree.empty()) categoryField["items"].Fail("no free item (price 0): a category needs exactly one");
    shop.m_shopCategories.push_back(std::move(category));
  }
}

// Each role (a track's stat, a basic upgrade's effect) is held by exactly one entry.
template <class Entry>
void ClaimRole(engine::Ref<const Entry>& holder, const Entry& entry, const Field& roleField, std::string& firstPath) {
  // A holder already set means the role is taken. firstPath is written together with it, so the
  // error for a second claim can name the place of the first.
  if (holder) roleField.Fail("\"" + roleField.Text() + "\" is already held by " + firstPath);
  holder = &entry;
  firstPath = roleField.Path();
}

void ReadUpgrades(const Field& field, Catalogue& catalogue) {
  // Tracks and basic upgrades share this set: a track with id 3 bars a basic upgrade with id 3.
  engine::UniqueKeys ids;
  std::string rangePath;
  std::string recoveryPath;
  std::string healthPath;

  const Field tracks = field["tracks"];
  for (const Field& trackField : tracks.Elements()) {
    auto track = std::make_unique<WeaponUpgradeData>();
    ReadEntry(trackField, *track, false);
    ids.Claim(track->m_uniqueId, trackField["id"], "id");

    const Field stat = trackField["stat"];
    const std::string statName = stat.Text();
    // The stat decides which catalogue reference will point at this track; the track itself goes
    // into the common list below, whichever it is.
    if (statName == "range") {
      ClaimRole(catalogue.m_rangeUpgradeData, *track, stat, rangePath);
    } else if (statName == "recovery") {
      ClaimRole(catalogue.m_recoveryUpgradeData, *track, stat, recoveryPath);
    } else {
      stat.Fail("unknown stat \"" + statName + "\" (expected \"range\" or \"recovery\")");
    }

    const Field steps = trackField["steps"];
    for (const Field& stepField : steps.Elements()) {
      WeaponUpgradeData::UpgradeState step;
      step.m_price = ReadPrice(stepField["price"]);
      // The range admits negative values for either stat; the check below narrows recovery to
      // values above 0.
      step.m_upgradeStatValue = stepField["value"].Float(-MAX_STAT_VALUE, MAX_STAT_VALUE);
      // Written as a negated "greater than" so that 0, -2 and a NaN are all refused; "value <= 0"
      // would let a NaN by.
      if (statName == "recovery" && !(step.m_upgradeStatValue > 0.0f)) {
        stepField["value"].Fail("a recovery time must be above 0 seconds");
      }
      track->m_upgradeStateList.push_back(step);
    }
    if (track->m_upgradeStateList.empty()) steps.Fail("a track needs at least one step");
    // Only the pointer moves; the track stays at its address, so the role reference claimed above
    // still points at it. The list must go on owning the track for as long as that reference is
    // used.
    catalogue.m_upgradeData->m_upgradeDataList.push_back(std::move(track));
  }

  const Field basicUpgrades = field["basicUpgrades"];
  for (const Field& basicField : basicUpgrades.Elements()) {
    auto basic = std::make_unique<BasicUpgradeData>();
    ReadEntry(basicField, *basic, true);
    ids.Claim(basic->m_uniqueId, basicField["id"], "id");

    const Field effect = basicField["effect"];
    if (effect.Text() != "extraHealth") {
      effect.Fail("unknown effect \"" + effect.Text() + "\" (expected \"extraHealth\")");
    }
    // With a single known effect and one holder for it, a second basic upgrade fails here, even
    // under a different id.
    ClaimRole(catalogue.m_basicHealthUpgradeData, *basic, effect, healthPath);
    catalogue.m_upgradeData->m_basicUpgradeDataList.push_back(std::move(basic));
  }

  // ClaimRole has refused second holders by now, so these checks for missing ones complete the
  // rule of exactly one each. They come after both loops because the entries may stand in any
  // order.
  if (!catalogue.m_rangeUpgradeData) tracks.Fail("no track with stat \"range\"");
  if (!catalogue.m_recoveryUpgradeData) tracks.Fail("no track with stat \"recovery\"");
  if (!catalogue.m_basicHealthUpgradeData) basicUpgrades.Fail("no basic upgrade with effect \"extraHealth\"");
}

}  // namespace

Catalogue CatalogueLoader::Load(const std::filesystem::path& file) {
  return Parse(engine::DataField::ReadFile(file), file.string());
}

Catalogue CatalogueLoader::Parse(std::string_view text, const std::string& fileName) {
  // The parsed document is a temporary that is gone once this returns, so nothing placed in the
  // catalogue may point into the JSON.
  return FromDocument(engine::DataField::Parse(text, fileName), fileName);
}

Catalogue CatalogueLoader::FromDocument(const nlohmann::json& document, const std::string& fileName,
                                        engine::DataFaults* faults) {
  const engine::DataDocument read = engine::DataDocument::Borrow(document, fileName, faults);
  const Field root = read.Root();
  Catalogue catalogue;
  // A fresh Catalogue already holds both data objects; the readers fill them in place and do not
  // create them.
  catalogue.m_shopData->SetName("ShopData");
  catalogue.m_upgradeData->SetName("UpgradeData");
  ReadShop(root["shop"], *catalogue.m_shopData);
  ReadUpgrades(root["upgrades"], catalogue);
  read.RejectUnknownKeys();  // a key no reader asked for is a typo
  return catalogue;
}

}  // namespace app
