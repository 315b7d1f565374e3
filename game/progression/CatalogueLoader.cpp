/*
 * Turns the catalogue's JSON text into shop items, upgrade tracks and basic upgrades, and refuses
 * the whole document at the first value that breaks a rule. Load reads the bytes and hands them to
 * Parse, which walks the shop and then the upgrades. Values are read through Field, which carries
 * its JSON path along, so a CatalogueError can name the exact spot. FirstUses catches repeated ids
 * and names, and ClaimRole ties a track or basic upgrade to the handle the game reads it by.
 * Errors leave by exception, so a caller never receives a half-filled catalogue.
 */
#include "game/progression/CatalogueLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/progression/CatalogueError.h"
#include "game/progression/WeaponModelData.h"

namespace game {

namespace {

using nlohmann::json;

// A value of the document with its JSON path, so that every check can name the field it rejects.
class Field {
public:
  // The value and the file name are held by reference and only the path is copied, so the parsed
  // document and the name must outlive every Field made from them.
  Field(const json& value, std::string path, const std::string& file)
      : m_value(value), m_path(std::move(path)), m_file(file) {}

  [[noreturn]] void Fail(const std::string& reason) const { throw CatalogueError(m_file, m_path, reason); }
  const std::string& Path() const { return m_path; }

  // Tests for an optional key; a value that is not an object is still an error here, not a plain
  // false.
  bool Has(const char* key) const { return RequireObject().contains(key); }
  Field operator[](const char* key) const {
    const json& object = RequireObject();
    const std::string path = m_path + "/" + key;
    // The error carries the path the absent child would have had: a root without a shop is
    // reported at "/shop".
    if (!object.contains(key)) throw CatalogueError(m_file, path, "missing field");
    return Field(object.at(key), path, m_file);
  }

  // The elements of a list, each with its path.
  std::vector<Field> Elements() const {
    if (!m_value.is_array()) Fail("must be a list");
    std::vector<Field> elements;
    for (std::size_t i = 0; i < m_value.size(); ++i) {
      elements.emplace_back(m_value[i], m_path + "/" + std::to_string(i), m_file);
    }
    return elements;
  }

  // The parser stores whole numbers without a minus sign as unsigned, so those are compared as
  // 64-bit unsigned first; read as signed, a huge one could wrap into range. 2147483647 passes,
  // 2147483648 fails, and 1.0 fails as it is stored as floating point.
  std::int32_t Int32() const {
    if (!m_value.is_number_integer()) Fail("must be a whole number");
    if (m_value.is_number_unsigned()) {
      if (m_value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        Fail("out of range for a 32-bit whole number");
      }
      return static_cast<std::int32_t>(m_value.get<std::uint64_t>());
    }
    const std::int64_t value = m_value.get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
      Fail("out of range for a 32-bit whole number");
    }
    return static_cast<std::int32_t>(value);
  }

  float Float() const {
    if (!m_value.is_number()) Fail("must be a number");
    const double value = m_value.get<double>();
    // The range is checked while the value is still a double, because converting one beyond
    // float's range is undefined. The negated comparison also refuses NaN.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) Fail("out of range for a 32-bit float");
    return static_cast<float>(value);
  }

  std::string Text() const {
    if (!m_value.is_string()) Fail("must be text");
    return m_value.get<std::string>();
  }

  engine::Color Color() const {
    // The length is checked first because the four channels are then read by index.
    if (!m_value.is_array() || m_value.size() != 4) Fail("must be a colour: a list of 4 numbers [r, g, b, a]");
    const std::vector<Field> channels = Elements();
    return {channels[0].Float(), channels[1].Float(), channels[2].Float(), channels[3].Float()};
  }

private:
  const json& RequireObject() const {
    if (!m_value.is_object()) Fail("must be an object");
    return m_value;
  }

  const json& m_value;
  std::string m_path;
  const std::string& m_file;
};

// Remembers where each id (or name) was first seen, so a repeat can point at the first use.
class FirstUses {
public:
  // Keys are compared as text, so numbers and names share one map. emplace leaves an existing
  // entry alone, so on a repeat `place` still holds the first path: if items 0 and 3 of a category
  // both have id 7, the error is raised at item 3 and points to item 0.
  template <class Key>
  void Claim(const Key& key, const Field& field, const std::string& what) {
    std::ostringstream text;
    text << key;
    const auto [place, inserted] = m_places.emplace(text.str(), field.Path());
    if (!inserted) field.Fail(what + " " + text.str() + " is already used by " + place->second);
  }

private:
  std::map<std::string, std::string> m_places;
};

std::int32_t ReadPrice(const Field& price) {
  const std::int32_t value = price.Int32();
  if (value < 0) price.Fail("a price cannot be negative");  // buying would pay the player
  return value;
}

// Fills the part that all entry kinds share. An absent optional key leaves the entry's default,
// while a key that is present must have the right type. With priceRequired the price is read
// without asking for it, so a missing one fails.
void ReadEntry(const Field& field, BuyableObjectData& entry, bool priceRequired) {
  entry.m_uniqueId = field["id"].Int32();
  entry.m_name = field["name"].Text();
  entry.SetName(entry.m_name);
  if (priceRequired || field.Has("price")) entry.m_price = ReadPrice(field["price"]);
  if (field.Has("description")) entry.m_description = field["description"].Text();
  if (field.Has("sprite")) entry.m_spriteKey = field["sprite"].Text();
  if (field.Has("mainColor")) entry.m_mainColor = field["mainColor"].Color();
  if (field.Has("gradientColor")) entry.m_gradientColor = field["gradientColor"].Color();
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
  // Fail never returns, which is why this path needs no return statement.
  kind.Fail("unknown kind \"" + kindName + "\" (expected \"item\" or \"weaponModel\")");
}

void ReadShop(const Field& field, ShopData& shop) {
  // Both sets live outside the category loop, so ids and category names must be unique across the
  // whole shop, not just within one category.
  FirstUses ids;
  FirstUses names;
  for (const Field& categoryField : field["categories"].Elements()) {
    ShopData::ShopCategory category;
    const Field name = categoryField["name"];
    category.m_name = name.Text();
    names.Claim("\"" + category.m_name + "\"", name, "category name");
    // The save file keys equipment by this name: it must come back from the XML unchanged.
    const bool hasControlCharacter = std::any_of(category.m_name.begin(), category.m_name.end(), [](char c) {
      // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would pass as
      // below 0x20: 0xC3 would read as -61. The cast makes it 195, so accented names are accepted.
      return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    if (hasControlCharacter) name.Fail("a category name cannot hold control characters");

    std::string firstFree;
    for (const Field& itemField : categoryField["items"].Elements()) {
      std::unique_ptr<BuyableObjectData> item = ReadShopItem(itemField);
      ids.Claim(item->m_uniqueId, itemField["id"], "id");
      // A new save equips the free items, so a second one in a category would give that category
      // two equipment records.
      if (item->IsFree()) {
        if (!firstFree.empty()) {
          itemField["price"].Fail("a second free item in this category; the first is " + firstFree);
        }
        firstFree = itemField.Path();
      }
      category.m_content.push_back(std::move(item));
    }
    // An empty category ends here too, since it holds no free item.
    if (firstFree.empty()) categoryField["items"].Fail("no free item (price 0): a category needs exactly one");
    shop.m_shopCategories.push_back(std::move(category));
  }
}

// Each role (a track's stat, a basic upgrade's effect) is held by exactly one entry.
template <class Entry>
void ClaimRole(engine::Ref<const Entry>& holder, const Entry& entry, const Field& roleField, std::string& firstPath) {
  // The holder only borrows the entry. Entries are heap objects, so the handle stays good when
  // their unique_ptr is later moved into the catalogue's list.
  if (holder) roleField.Fail("\"" + roleField.Text() + "\" is already held by " + firstPath);
  holder = &entry;
  firstPath = roleField.Path();
}

void ReadUpgrades(const Field& field, Catalogue& catalogue) {
  // Tracks and basic upgrades share this one set of ids; shop items are checked against a set of
  // their own.
  FirstUses ids;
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
      step.m_upgradeStatValue = stepField["value"].Float();
      // Written as a negation so that zero and negative times fail, and NaN would too.
      if (statName == "recovery" && !(step.m_upgradeStatValue > 0.0f)) {
        stepField["value"].Fail("a recovery time must be above 0 seconds");
      }
      track->m_upgradeStateList.push_back(step);
    }
    // GameState clamps stored steps into 0 to steps-1, a range that does not exist for a track
    // without steps.
    if (track->m_upgradeStateList.empty()) steps.Fail("a track needs at least one step");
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
    ClaimRole(catalogue.m_basicHealthUpgradeData, *basic, effect, healthPath);
    catalogue.m_upgradeData->m_basicUpgradeDataList.push_back(std::move(basic));
  }

  // Only after both lists are read is it certain that a role is unfilled. No single entry is to
  // blame, so the error names the list.
  if (!catalogue.m_rangeUpgradeData) tracks.Fail("no track with stat \"range\"");
  if (!catalogue.m_recoveryUpgradeData) tracks.Fail("no track with stat \"recovery\"");
  if (!catalogue.m_basicHealthUpgradeData) basicUpgrades.Fail("no basic upgrade with effect \"extraHealth\"");
}

}  // namespace

// An empty file opens and reads without complaint here; Parse then rejects it as invalid JSON.
Catalogue CatalogueLoader::Load(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw CatalogueError(file.string(), "", "cannot be opened");
  std::ostringstream text;
  text << stream.rdbuf();
  if (stream.bad()) throw CatalogueError(file.string(), "", "cannot be read");
  return Parse(text.str(), file.string());
}

Catalogue CatalogueLoader::Parse(std::string_view text, const std::string& fileName) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    // Drop the library's "[json.exception.parse_error.101] " prefix: the rest names line and column.
    std::string reason = error.what();
    // If the marker is missing, zero characters are erased and the library's message is kept
    // whole.
    reason.erase(0, reason.find("] ") == std::string::npos ? 0 : reason.find("] ") + 2);
    throw CatalogueError(fileName, "", "not valid JSON: " + reason);
  }

  const Field root(document, "", fileName);
  Catalogue catalogue;
  catalogue.m_shopData->SetName("ShopData");
  catalogue.m_upgradeData->SetName("UpgradeData");
  ReadShop(root["shop"], *catalogue.m_shopData);
  ReadUpgrades(root["upgrades"], catalogue);
  return catalogue;
}

}  // namespace game
