// The authored data: the shipped folder loads with what the game relies on, and each kind of bad
// file stops the load with its file, the JSON path of its field and the reason, writing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>

#include "app/scene/Content.h"
#include "app/scene/ContentLoader.h"
#include "engine/data/DataError.h"
#include "engine/device/AppInfo.h"
#include "game/progression/CatalogueLoader.h"
#include "game/progression/WeaponModelData.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::Content;
using app::ContentLoader;

// Exercises ContentLoader from two sides: on the folder at SHIPPED as it stands, and on damaged
// copies of it. BrokenData makes such a copy, one of its methods spoils a file, and loading the
// copy has to end in a DataError whose parts are compared with what is expected. Rows of BadCase
// feed single-field edits to one parameterised test, while unparsable and absent files have a test
// of their own. The edits lean on names, positions and values in the shipped files, so changing
// that data can mean changing the rows too.
const fs::path SHIPPED = BLADEWOOD_CONTENT_DIR;

TEST(ContentLoader, TheShippedDataLoadsWithEverythingTheSceneNeeds) {
  const Content content = ContentLoader::Load(SHIPPED);

  // The bad cases below edit /kinds/0 to /kinds/2, so they too need three kinds.
  ASSERT_GE(content.enemyKinds.size(), 3u);
  for (const Content::EnemyKind& kind : content.enemyKinds) {
    // any_of is false for an empty list, so a kind without limbs fails this check as well.
    const bool light = std::any_of(kind.limbs.begin(), kind.limbs.end(), [](const Content::Limb& l) { return !l.heavy; });
    const bool heavy = std::any_of(kind.limbs.begin(), kind.limbs.end(), [](const Content::Limb& l) { return l.heavy; });
    EXPECT_TRUE(light && heavy) << kind.name << " has light and heavy limbs";
  }
  EXPECT_FALSE(content.playerBrokenApart.limbs.empty());

  // The count is exact because the case "a cut beyond the spawn points" expects "(3)" in its
  // reason.
  ASSERT_EQ(content.spawning.spawnPoints.size(), 3u);
  std::set<std::size_t> spawnedKinds;
  for (const Content::SpawnPoint& point : content.spawning.spawnPoints) spawnedKinds.insert(point.enemyKind);
  // A set drops duplicates, so three points give at most three kinds. With at least three kinds
  // required above, equality holds only for exactly three, each with a point of its own; a fourth
  // kind needs a fourth point and a new count above.
  EXPECT_EQ(spawnedKinds.size(), content.enemyKinds.size()) << "every kind comes from some spawn point";

  // Fatal on purpose: the loop below indexes rows 0 to 4 and would read past the end of a shorter
  // table.
  ASSERT_GE(content.scoringTable.size(), 5u);
  // The text counts from one while the index counts from zero: row 0 reads "x1" and row 4 reads
  // "x5". Rows after the fifth are not compared.
  for (std::size_t row = 0; row < 5; ++row) EXPECT_EQ(content.scoringTable[row].m_scoreText, "x" + std::to_string(row + 1));

  EXPECT_EQ(content.road.parts.size(), 4u);
  // The case "a tree beyond its part" puts a tree at z 45, which is out of range only while a part
  // is shorter than that.
  EXPECT_FLOAT_EQ(content.road.partLength, 40.0f);
  for (const auto& trees : content.road.parts) EXPECT_FALSE(trees.empty());

  EXPECT_TRUE(content.settings.compressedSave);
  EXPECT_NE(content.settings.supportAddress.find('@'), std::string::npos);
  EXPECT_FALSE(content.settings.licenceUrl.empty());

  // Every weapon model of the shop holds the template of its key; the free one is the default.
  int models = 0;
  for (const auto& category : content.catalogue.m_shopData->m_shopCategories) {
    for (const auto& item : category.m_content) {
      // Shop items are held through a base type, and typeid compares the exact dynamic type. Other
      // items are skipped, as a class derived from WeaponModelData would be, and the static_cast
      // below is valid because of this test.
      if (typeid(*item) != typeid(game::WeaponModelData)) continue;
      const auto& model = static_cast<const game::WeaponModelData&>(*item);
      ++models;
      // Stops the test before the next line reaches through an empty reference.
      ASSERT_TRUE(model.m_weaponModel) << model.m_name;
      EXPECT_EQ(model.m_weaponModel->GetName(), model.m_weaponModelKey);
    }
  }
  // Keeps the loop from passing without having checked anything, as it would if no item matched
  // the type.
  EXPECT_GE(models, 2);
  ASSERT_TRUE(content.defaultWeaponModel);
  EXPECT_TRUE(content.defaultWeaponModel->IsFree());
}

// The catalogue's models refer to templates that the Content itself holds by pointer. Moving the
// Content has to leave those templates at their addresses, or the references would dangle. The
// test also relies on the default model using the first template in the list.
TEST(ContentLoader, AMovedContentKeepsItsModelTemplates) {
  Content loaded = ContentLoader::Load(SHIPPED);
  // Taken before the move, since the list in loaded cannot be relied on afterwards.
  const engine::Template* first = loaded.weaponModelTemplates.front().get();
  const Content moved = std::move(loaded);
  ASSERT_TRUE(moved.defaultWeaponModel);
  EXPECT_EQ(moved.defaultWeaponModel->m_weaponModel.Get(), first);
}

// A copy of the shipped folder in which one file is changed.
class BrokenData {
public:
  // Each instance fills its own folder, so edits never reach the shipped files or another test's
  // copy. copy_file does not copy directories and throws on one, so this works only while the
  // shipped folder is flat.
  BrokenData() {
    for (const auto& entry : fs::directory_iterator(SHIPPED)) fs::copy_file(entry.path(), m_dir.Path() / entry.path().filename());
  }
  const fs::path& Dir() const { return m_dir.Path(); }

  // Sets (or, without a value, removes) the field at the JSON pointer.
  void Change(const std::string& file, const std::string& pointer, const std::optional<nlohmann::json>& value) {
    // A file that is absent or malformed throws here. Callers run this outside their try block, so
    // a broken setup is not mistaken for the expected DataError.
    nlohmann::json document = nlohmann::json::parse(std::ifstream(m_dir.Path() / file));
    const nlohmann::json::json_pointer at(pointer);
    if (value) {
      // Indexing by pointer creates what is not there, so a mistyped pointer adds a new field
      // instead of failing; the test then shows it by the expected error not arriving.
      document[at] = *value;
    } else {
      // An element can only be erased through its container, so the pointer is split into parent
      // and last token. "/kinds/2/score" erases the key "score" from an object, while
      // "/weaponModels/2" erases index 2 from an array and moves later elements down by one.
      nlohmann::json& parent = document[at.parent_pointer()];
      if (parent.is_array()) {
        parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
      } else {
        parent.erase(at.back());
      }
    }
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before a load reads it.
    std::ofstream(m_dir.Path() / file) << document.dump(2);
  }
  // Replaces the file with raw text and no parsing, which allows content that Change could not
  // produce.
  void Write(const std::string& file, const std::string& text) { std::ofstream(m_dir.Path() / file) << text; }
  void Remove(const std::string& file) { fs::remove(m_dir.Path() / file); }

private:
  testing_support::TempDir m_dir;
};

struct BadCase {
  const char* what;
  const char* file;
  // Where the edit is made; errorPath is separate because the fault may be reported elsewhere.
  const char* pointer;
  std::optional<nlohmann::json> value;  // none: the field is removed
  // Differs from file when the damage shows up in another file: removing a weapon model from WORLD
  // is reported in CATALOGUE, at the shop item that refers to it.
  const char* errorFile;                // the file the error names
  // Compared as a whole, unlike reason, which only has to occur somewhere in the message.
  const char* errorPath;
  const char* reason;  // a part of the reason
};

// GoogleTest prints a parameter through this operator, so a failing case shows its description
// instead of a dump of bytes.
std::ostream& operator<<(std::ostream& out, const BadCase& bad) { return out << bad.what; }

class ContentLoaderBadData : public ::testing::TestWithParam<BadCase> {};

TEST_P(ContentLoaderBadData, StopsWithTheFileTheFieldAndTheReasonAndWritesNothing) {
  const BadCase& bad = GetParam();
  BrokenData data;
  data.Change(bad.file, bad.pointer, bad.value);
  testing_support::TempDir saves;
  // Points the process-wide data path at a fresh, empty folder, so that a file written there
  // during the load can be noticed below.
  engine::AppInfo::SetPersistentDataPath(saves.Path());
  try {
    ContentLoader::Load(data.Dir());
    // Without this a load that succeeds would pass, because the comparisons sit in the catch
    // block.
    ADD_FAILURE() << "the load went through";
  } catch (const engine::DataError& error) {
    // Only the file name is compared, as the folder is a temporary one.
    EXPECT_EQ(fs::path(error.File()).filename(), bad.errorFile) << error.what();
    EXPECT_EQ(error.Path(), bad.errorPath) << error.what();
    EXPECT_NE(error.Reason().find(bad.reason), std::string::npos) << error.what();
  }
  EXPECT_TRUE(fs::is_empty(saves.Path())) << "nothing is written";
  // The path outlives this test, so it is put back for the next. The checks above are non-fatal,
  // so a mismatch still gets here.
  engine::AppInfo::ResetPersistentDataPath();
}

using nlohmann::json;
// Taken from the loader's own constants, so a renamed file needs no change in the rows.
const char* const ENEMIES = ContentLoader::ENEMIES_FILENAME;
const char* const SPAWNING = ContentLoader::SPAWNING_FILENAME;
const char* const SCORING = ContentLoader::SCORING_FILENAME;
const char* const SETTINGS = ContentLoader::SETTINGS_FILENAME;
const char* const WORLD = ContentLoader::WORLD_FILENAME;
const char* const CATALOGUE = game::CatalogueLoader::CATALOGUE_FILENAME;

// Each row makes one edit to an otherwise shipped folder, so the expected error can come only from
// that edit. Several depend on neighbouring values: setting the threshold of row 2 to 10 gives "10
// follows 15" only while row 1 holds 15, and the error names the later row. Duplicates work alike:
// naming kind 1 "Goblin" clashes because kind 0 has that name, and the second holder is blamed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLoaderBadData,
    ::testing::Values(
        BadCase{"a speed of the wrong type", ENEMIES, "/kinds/0/speed", json("fast"), ENEMIES, "/kinds/0/speed", "must be a number"},
        BadCase{"an enemy that does not move", ENEMIES, "/kinds/1/speed", json(0), ENEMIES, "/kinds/1/speed", "above 0"},
        BadCase{"a missing score", ENEMIES, "/kinds/2/score", std::nullopt, ENEMIES, "/kinds/2/score", "missing field"},
        BadCase{"two kinds of one name", ENEMIES, "/kinds/1/name", json("Goblin"), ENEMIES, "/kinds/1/name",
                "already used by /kinds/0/name"},
        BadCase{"a kind without limbs", ENEMIES, "/kinds/0/limbs", json::array(), ENEMIES, "/kinds/0/limbs", "at least one limb"},
        BadCase{"two limbs of one name", ENEMIES, "/kinds/0/limbs/1/name", json("Head"), ENEMIES, "/kinds/0/limbs/1/name",
                "already used"},
        BadCase{"a flat limb", ENEMIES, "/kinds/0/limbs/0/halfSize", json::array({0.2, 0.0, 0.2}), ENEMIES,
                "/kinds/0/limbs/0/halfSize", "above 0"},
        BadCase{"a limb in the ground", ENEMIES, "/kinds/0/limbs/4/offset", json::array({0.0, 0.1, 0.0}), ENEMIES,
                "/kinds/0/limbs/4/offset", "below the foot point"},
        BadCase{"an empty pool", ENEMIES, "/kinds/0/poolSize", json(0), ENEMIES, "/kinds/0/poolSize", "at least 1"},
        BadCase{"a negative lifetime", ENEMIES, "/brokenApart/lifetime", json(-1), ENEMIES, "/brokenApart/lifetime", "above 0"},
        BadCase{"a force range upside down", ENEMIES, "/brokenApart/speedForce", json::array({1.0, 0.5}), ENEMIES,
                "/brokenApart/speedForce", "above the maximum"},
        BadCase{"player limbs that are no list", ENEMIES, "/player/limbs", json("none"), ENEMIES, "/player/limbs", "must be a list"},
        BadCase{"an unknown enemy kind", SPAWNING, "/spawnPoints/0/enemy", json("Dragon"), SPAWNING, "/spawnPoints/0/enemy",
                "unknown enemy kind \"Dragon\""},
        BadCase{"a curve with no keys", SPAWNING, "/spawnPoints/1/spawnRate", json::array(), SPAWNING,
                "/spawnPoints/1/spawnRate", "at least one key"},
        BadCase{"curve keys out of order", SPAWNING, "/spawnPoints/2/timeBetweenSpawns/1/time", json(0), SPAWNING,
                "/spawnPoints/2/timeBetweenSpawns/1/time", "ascending"},
        BadCase{"no wait between spawns", SPAWNING, "/spawnPoints/0/timeBetweenSpawns/0/value", json(0), SPAWNING,
                "/spawnPoints/0/timeBetweenSpawns/0/value", "above 0"},
        BadCase{"a negative spawn weight", SPAWNING, "/spawnPoints/0/spawnRate/0/value", json(-0.1), SPAWNING,
                "/spawnPoints/0/spawnRate/0/value", "cannot be negative"},
        BadCase{"an unknown tangent", SPAWNING, "/spawnPoints/0/spawnRate/0/tangent", json("cubic"), SPAWNING,
                "/spawnPoints/0/spawnRate/0/tangent", "unknown tangent"},
        BadCase{"two spawn points of one name", SPAWNING, "/spawnPoints/2/name", json("LeftLane"), SPAWNING,
                "/spawnPoints/2/name", "already used by /spawnPoints/0/name"},
        BadCase{"a spawn point inside the zones", SPAWNING, "/spawnPoints/0/position", json::array({0.0, 0.0, 5.0}), SPAWNING,
                "/spawnPoints/0/position", "beyond the hit zone"},
        BadCase{"an empty bracket range", SPAWNING, "/brackets/maxSize", json(1), SPAWNING, "/brackets/maxSize", "at least 2"},
        BadCase{"a cut beyond the spawn points", SPAWNING, "/brackets/cut", json(5), SPAWNING, "/brackets/cut",
                "between 0 and the number of spawn points (3)"},
        BadCase{"descending thresholds", SCORING, "/rows/2/threshold", json(10), SCORING, "/rows/2/threshold",
                "ascending: 10 follows 15"},
        BadCase{"a first threshold of 0", SCORING, "/rows/0/threshold", json(0), SCORING, "/rows/0/threshold",
                "first threshold must be above 0"},
        BadCase{"an empty table", SCORING, "/rows", json::array(), SCORING, "/rows", "at least one row"},
        BadCase{"a multiplier of the wrong type", SCORING, "/rows/1/multiplier", json("x2"), SCORING, "/rows/1/multiplier",
                "must be a number"},
        BadCase{"an unknown save form", SETTINGS, "/save/form", json("zip"), SETTINGS, "/save/form", "unknown save form"},
        BadCase{"a support address that is none", SETTINGS, "/support/address", json("nobody"), SETTINGS, "/support/address",
                "not a mail address"},
        BadCase{"a test mode of the wrong type", SETTINGS, "/adverts/testMode", json("yes"), SETTINGS, "/adverts/testMode",
                "true or false"},
        BadCase{"a licence that is no web page", SETTINGS, "/licence/url", json("ftp://licence"), SETTINGS, "/licence/url",
                "web address"},
        BadCase{"a missing advert id", SETTINGS, "/adverts/iosGameId", std::nullopt, SETTINGS, "/adverts/iosGameId",
                "missing field"},
        BadCase{"a road part of no length", WORLD, "/road/partLength", json(0), WORLD, "/road/partLength", "above 0"},
        BadCase{"a ring of one part", WORLD, "/road/parts", json::array({json{{"trees", json::array()}}}), WORLD, "/road/parts",
                "at least two parts"},
        BadCase{"a tree beyond its part", WORLD, "/road/parts/0/trees/1/z", json(45), WORLD, "/road/parts/0/trees/1/z",
                "within the part's length"},
        BadCase{"a road recycled at once", WORLD, "/road/recycleBelowZ", json(0), WORLD, "/road/recycleBelowZ",
                "below firstPartZ"},
        BadCase{"a perfect zone deeper than the hit zone", WORLD, "/weapon/perfectZone", json::array({5.0, 2.2, 7.0}), WORLD,
                "/weapon/perfectZone", "fit inside the hit zone"},
        BadCase{"a player without health", WORLD, "/player/baseHealth", json(0), WORLD, "/player/baseHealth", "at least 1"},
        BadCase{"two models of one key", WORLD, "/weaponModels/1/key", json("weapons/ash-branch"), WORLD, "/weaponModels/1/key",
                "already used by /weaponModels/0/key"},
        BadCase{"a shop model without its look", WORLD, "/weaponModels/2", std::nullopt, CATALOGUE,
                "/shop/categories/0/items/2/weaponModel", "no weapon model \"weapons/ranger-blade\""},
        BadCase{"a duplicate catalogue id", CATALOGUE, "/shop/categories/1/items/1/id", json(10), CATALOGUE,
                "/shop/categories/1/items/1/id", "already used"}));

TEST(ContentLoader, AFileThatIsNoJsonOrIsMissingStopsTheLoad) {
  BrokenData data;
  // The list and the object are never closed, so parsing fails at the end of the text.
  data.Write(ENEMIES, "{ \"kinds\": [");
  try {
    ContentLoader::Load(data.Dir());
    ADD_FAILURE() << "the load went through";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(fs::path(error.File()).filename(), ENEMIES);
    // The empty path stands for the whole document, since no field can be named when the text does
    // not parse.
    EXPECT_EQ(error.Path(), "");
    EXPECT_NE(error.Reason().find("not valid JSON"), std::string::npos) << error.what();
  }

  // A second copy, so that the spoiled enemies file above cannot be the one that stops this load.
  BrokenData missing;
  missing.Remove(SETTINGS);
  try {
    ContentLoader::Load(missing.Dir());
    ADD_FAILURE() << "the load went through";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(fs::path(error.File()).filename(), SETTINGS);
    EXPECT_NE(error.Reason().find("cannot be opened"), std::string::npos) << error.what();
  }
}

}  // namespace
