// The authored data: the shipped folder loads with what the game relies on, and each kind of bad
// file stops the load with its file, the JSON path of its field and the reason, writing nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/content/Content.h"
#include "app/content/ContentLoader.h"
#include "app/content/ModelsLoader.h"
#include "app/content/SoundsLoader.h"
#include "app/content/ScreenLoader.h"
#include "app/content/Screens.h"
#include "engine/data/DataError.h"
#include "engine/data/DataField.h"
#include "engine/device/AppInfo.h"
#include "app/content/CatalogueLoader.h"
#include "game/progression/WeaponModelData.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::Content;
using app::ContentLoader;
using app::Screens;

// The folder comes in as a macro set by the build. The tests only read from this path; whatever
// needs altered data goes through BrokenData, which copies the folder first, so one test's change
// cannot reach another.
const fs::path SHIPPED = BLADEWOOD_CONTENT_DIR;

// Lower bounds such as three enemy kinds or five scoring rows let the data grow without touching
// the test. The equalities do not: a fourth spawn point, a fifth road part or another part length
// has to be changed here together with the data. ASSERT guards what later lines index or
// dereference, EXPECT lets the remaining checks run on.
TEST(ContentLoader, TheShippedDataLoadsWithEverythingTheSceneNeeds) {
  const Content content = ContentLoader::Load(SHIPPED);

  ASSERT_GE(content.enemyKinds.size(), 3u);
  for (const Content::EnemyKind& kind : content.enemyKinds) {
    // any_of over an empty list gives false, so a kind without limbs fails this check too. Both
    // flags must come out true: a kind whose limbs are all light fails just as one whose limbs are
    // all heavy.
    const bool light = std::any_of(kind.limbs.begin(), kind.limbs.end(), [](const Content::Limb& l) { return !l.heavy; });
    const bool heavy = std::any_of(kind.limbs.begin(), kind.limbs.end(), [](const Content::Limb& l) { return l.heavy; });
    EXPECT_TRUE(light && heavy) << kind.name << " has light and heavy limbs";
  }
  EXPECT_FALSE(content.playerBrokenApart.limbs.empty());

  ASSERT_EQ(content.spawning.spawnPoints.size(), 3u);
  // The set drops duplicates, so its size counts the distinct kinds that the spawn points name.
  // Points naming kinds 0, 1, 2 give 3, points naming 0, 1, 1 give 2 and fail. With exactly three
  // points and at least three kinds asserted above, the equality holds only for three kinds with
  // one point each; a fourth kind needs a fourth point.
  std::set<std::size_t> spawnedKinds;
  for (const Content::SpawnPoint& point : content.spawning.spawnPoints) spawnedKinds.insert(point.enemyKind);
  EXPECT_EQ(spawnedKinds.size(), content.enemyKinds.size()) << "every kind comes from some spawn point";

  // This has to be an ASSERT, because the loop below indexes rows 0 to 4 and would read past the
  // end of a shorter table.
  ASSERT_GE(content.scoringTable.size(), 5u);
  // Row 0 must read "x1" and row 4 "x5". Rows after the fifth may carry any text.
  for (std::size_t row = 0; row < 5; ++row) EXPECT_EQ(content.scoringTable[row].m_scoreText, "x" + std::to_string(row + 1));

  EXPECT_EQ(content.road.parts.size(), 4u);
  EXPECT_FLOAT_EQ(content.road.partLength, 40.0f);
  for (const auto& trees : content.road.parts) EXPECT_FALSE(trees.empty());

  EXPECT_TRUE(content.settings.compressedSave);
  EXPECT_NE(content.settings.supportAddress.find('@'), std::string::npos);
  EXPECT_FALSE(content.settings.licenceUrl.empty());

  // Every weapon model of the shop holds the template of its key; the free one is the default.
  int models = 0;
  for (const auto& category : content.catalogue.m_shopData->m_shopCategories) {
    for (const auto& item : category.m_content) {
      // typeid of the dereferenced item compares its dynamic type exactly, so other goods are
      // skipped, and so would be a class derived from WeaponModelData. The exact match is what
      // makes the static_cast on the next line valid.
      if (typeid(*item) != typeid(game::WeaponModelData)) continue;
      const auto& model = static_cast<const game::WeaponModelData&>(*item);
      ++models;
      // Stops before the next line dereferences the template. Inside a TEST body an ASSERT returns
      // from the whole test, so the first model without a template also ends the checks on the
      // levels below.
      ASSERT_TRUE(model.m_weaponModel) << model.m_name;
      EXPECT_EQ(model.m_weaponModel->GetName(), model.m_weaponModelKey);
    }
  }
  // Without a count the loop above would pass on a shop that holds no weapon model at all, having
  // checked nothing.
  EXPECT_GE(models, 2);
  ASSERT_TRUE(content.defaultWeaponModel);
  EXPECT_TRUE(content.defaultWeaponModel->IsFree());

  // The level sequence: at least three hand-made waves, every enemy walking towards the player.
  ASSERT_GE(content.levels.levels.size(), 3u);
  // The loop is a count of levels, so it may equal the number of levels but not exceed it. The
  // lower bound of 1 is covered by the "no loop" case further down.
  EXPECT_LE(content.levels.loop, static_cast<int>(content.levels.levels.size()));
  for (const Content::Level& level : content.levels.levels) {
    EXPECT_FALSE(level.enemies.empty()) << level.name;
    for (const Content::LevelEnemy& enemy : level.enemies) {
      // The index runs up to and including the number of levels, one past the last valid index of
      // the list. With four levels each curve is sampled at 0, 1, 2, 3 and 4. Only these whole
      // numbers are looked at, so a dip between two of them would pass.
      for (int index = 0; index <= static_cast<int>(content.levels.levels.size()); ++index) {
        // The comparison is strict: an enemy exactly as fast as the road fails. The loader applies
        // the same rule, as the case "a movement the road outruns" shows with a value of 4 against
        // a road speed of 4.
        EXPECT_GT(enemy.speedByLevel.Evaluate(static_cast<float>(index)), content.road.speed) << level.name;
      }
    }
  }
}

// Checks that each use of a sound ends up with a real clip, not merely with a name that was found.
// Load makes the samples as well, so frame counts above 0 can be expected here, which a SILENT
// reading would not give.
TEST(ContentLoader, TheShippedSoundsGiveEveryUseAClipAndTheStagesPlayInStep) {
  const Content content = ContentLoader::Load(SHIPPED);
  const Content::Sounds& sounds = content.sounds;
  for (const Content::Sounds::Clip& clip :
       {sounds.successfulStrike, sounds.perfectStrike, sounds.missedStrike, sounds.playerHit, sounds.comboBreak,
        sounds.upgrade, sounds.buy, sounds.click, sounds.cancel, sounds.footsteps}) {
    // The handle is tested before it is dereferenced for its frame count and its name; a use left
    // without a clip ends the test here instead of crashing it.
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->FrameCount(), 0u) << clip->GetName();
  }
  // At least two of each are asked for here, although the loader itself is content with one ("at
  // least one sound" in the bad cases). The shipped data is held to more than the minimum that
  // loads.
  EXPECT_GE(sounds.enemyLightHits.size(), 2u);
  EXPECT_GE(sounds.enemyHeavyHits.size(), 2u);
  ASSERT_TRUE(sounds.titleMusic && sounds.firstStageMusic && sounds.secondStageMusic);
  // Two conditions together: the stages must be different clips, or changing stage would change
  // nothing, and they must have the same number of frames, or two tracks started together would no
  // longer end together and would drift apart by the difference with each repeat.
  EXPECT_NE(sounds.firstStageMusic, sounds.secondStageMusic);
  EXPECT_EQ(sounds.firstStageMusic->FrameCount(), sounds.secondStageMusic->FrameCount());
  EXPECT_EQ(sounds.crossfadeAtMultiplier, 5);
  for (const game::ScoringTable& row : content.scoringTable) EXPECT_TRUE(row.m_scoreSFX) << row.m_scoreText;
  // The cast below is unchecked, unlike the one in the first test, so category 0 has to hold
  // weapon models and nothing else. Putting another kind of goods into the first category means
  // adding a type check here.
  for (const auto& item : content.catalogue.m_shopData->m_shopCategories[0].m_content) {
    const auto& model = static_cast<const game::WeaponModelData&>(*item);
    ASSERT_TRUE(model.m_weaponShopSFX) << model.m_name;
    EXPECT_EQ(model.m_weaponShopSFX->GetName(), model.m_weaponShopSFXKey);
  }
}

// What the scene is built from, as text: two readings that give the same text gave the same content.
// The clips by name and frame count only; their samples are compared apart.
std::string Digest(const Content& content) {
  std::ostringstream out;
  // A use without a clip is written as "-", so a clip lost in one reading shows up as a difference
  // instead of a null access. Only the name is written and no length, which is why a reading whose
  // clips have 0 frames can still give the same text.
  const auto clip = [](const Content::Sounds::Clip& c) { return c ? c->GetName() : std::string("-"); };
  // std::to_string writes six decimals, so components that differ by less than about a millionth
  // can give the same text: 0.0000001 and 0 both become "0.000000". Numbers streamed directly
  // elsewhere in this function get the stream's default of six significant digits.
  const auto vector = [](const engine::Vector3& v) { return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z); };
  const auto color = [](const engine::Color& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
  };
  for (const auto& category : content.catalogue.m_shopData->m_shopCategories) {
    out << "category " << category.m_name << "\n";
    for (const auto& item : category.m_content) {
      out << " item " << item->m_uniqueId << " " << item->m_name << " " << item->m_price;
      // Here dynamic_cast serves as the type test: for goods that are not weapon models it gives
      // null, and the line ends after id, name and price.
      if (const auto* model = dynamic_cast<const game::WeaponModelData*>(item.get())) {
        out << " model " << (model->m_weaponModel ? model->m_weaponModel->GetName() : "-") << " sound "
            << clip(model->m_weaponShopSFX);
      }
      out << "\n";
    }
  }
  out << "default " << (content.defaultWeaponModel ? content.defaultWeaponModel->m_name : "-") << "\n";
  for (const Content::EnemyKind& kind : content.enemyKinds) {
    out << "kind " << kind.name << " " << kind.speed << " " << kind.score << " " << color(kind.color) << " "
        << vector(kind.body) << " " << kind.poolSize << " " << kind.brokenApartPoolSize << "\n";
    for (const Content::Limb& limb : kind.limbs) {
      out << " limb " << limb.name << " " << vector(limb.offset) << " " << vector(limb.halfSize) << " " << limb.mass
          << " " << limb.heavy << "\n";
    }
  }
  out << "player limbs " << content.playerBrokenApart.limbs.size() << " pool " << content.playerBrokenApart.poolSize
      << " apart " << content.brokenApart.lifetime << " " << vector(content.brokenApart.direction) << "\n";
  for (const Content::SpawnPoint& point : content.spawning.spawnPoints) {
    out << "spawn " << point.name << " " << vector(point.position) << " " << point.enemyKind;
    // Both curves are written key by key as time:value. The way a key is joined to the next is not
    // part of the text, so two curves that differ only in their tangents look the same here.
    for (const auto& key : point.spawnRate.Keys()) out << " " << key.time << ":" << key.value;
    for (const auto& key : point.timeBetweenSpawns.Keys()) out << " " << key.time << ":" << key.value;
    out << "\n";
  }
  out << "levels " << vector(content.levels.origin) << " loop " << content.levels.loop << "\n";
  for (const Content::Level& level : content.levels.levels) {
    out << "level " << level.name;
    for (const Content::LevelEnemy& enemy : level.enemies) {
      // The speed curve is represented by its value at 0 alone. Two readings that agreed there but
      // differed at later levels would give the same text.
      out << " " << enemy.enemyKind << "@" << vector(enemy.offset) << ":" << enemy.speedByLevel.Evaluate(0.0f);
    }
    out << "\n";
  }
  out << "brackets " << content.spawning.minBracketSize << " " << content.spawning.maxBracketSize << " "
      << content.spawning.bracketsToCut << "\n";
  for (const game::ScoringTable& row : content.scoringTable) {
    out << "row " << row.m_scoreText << " " << row.m_comboThreshold << " " << row.m_multiplierValue << " "
        << clip(row.m_scoreSFX) << "\n";
  }
  const Content::Settings& settings = content.settings;
  out << "settings " << settings.supportAddress << " " << settings.licenceUrl << " " << settings.androidGameId << " "
      << settings.iosGameId << " " << settings.advertTestMode << " " << settings.compressedSave << "\n";
  out << "player " << content.player.baseHealth << " " << vector(content.player.trigger) << " weapon "
      << content.weapon.distance << " " << vector(content.weapon.hitZone) << " " << vector(content.weapon.perfectZone) << "\n";
  for (const Content::WeaponModel& model : content.weaponModels) out << "look " << model.key << " " << model.length << "\n";
  out << "road " << content.road.speed << " " << content.road.partLength << " " << content.road.width << "\n";
  for (const auto& part : content.road.parts) {
    for (const Content::Tree& tree : part) out << " tree " << tree.x << " " << tree.z << " " << tree.height;
    out << "\n";
  }
  const Content::Ambience& ambience = content.ambience;
  out << "zoning " << ambience.zoning.zoningDuration << " " << color(ambience.zoning.night.fog) << " fog "
      << ambience.fogStart << " " << ambience.fogEnd << " " << ambience.fogBank.name << "\n";
  for (const Content::Sprite& sprite : ambience.nightSprites) out << "sprite " << sprite.name << " " << sprite.sprite << "\n";
  for (const Content::Decoration& decoration : ambience.decorations) out << "decoration " << decoration.name << "\n";
  // Each section holds a pointer to the member of the screens that is its root node, and .*
  // applies it to this content. A section added to the table is therefore walked here without any
  // change to this function.
  for (const Screens::Section& section : Screens::ScreenSections()) {
    // An explicit stack walks the tree depth first without recursion. It holds pointers into the
    // content, which stays valid because the content is only read. The last child pushed is taken
    // first, so a root with children A and B is written as root, B, A; that does no harm, as both
    // texts being compared are made in the same order.
    std::vector<const app::ScreenNode*> open{&(content.screens.*section.node)};
    while (!open.empty()) {
      const app::ScreenNode* node = open.back();
      open.pop_back();
      out << "node " << node->path << " " << node->name << " " << node->text << "\n";
      for (const app::ScreenNode& child : node->children) open.push_back(&child);
    }
  }
  const Content::Sounds& sounds = content.sounds;
  // The full list of made clips goes in by name and in order. This lets the test below compare the
  // samples of two contents by position.
  for (const auto& made : sounds.clips) out << "clip " << made->GetName() << "\n";
  out << "uses " << clip(sounds.successfulStrike) << " " << clip(sounds.cancel) << " " << clip(sounds.footsteps) << " "
      << clip(sounds.titleMusic) << " " << clip(sounds.firstStageMusic) << " " << clip(sounds.secondStageMusic) << " "
      << sounds.enemyLightHits.size() << " " << sounds.enemyHeavyHits.size() << " " << sounds.musicVolume << " "
      << sounds.crossfadeAtMultiplier << "\n";
  return out.str();
}

// Three readings of the same folder are compared: from the files, from texts with the sound made,
// and from texts with the sound left out. The digest covers the structure of all three, and the
// loop at the end covers what it leaves out, the samples themselves.
TEST(ContentLoader, TheShippedTextsReadInMemoryGiveWhatTheFilesGiveAndTheSoundIsMadeOnlyWhenAsked) {
  const Content fromFiles = ContentLoader::Load(SHIPPED);
  const ContentLoader::Texts texts = ContentLoader::ReadFolder(SHIPPED);
  // A file name listed twice, or a file that ReadFolder left out, would make the two counts
  // differ.
  EXPECT_EQ(texts.size(), ContentLoader::FILE_NAMES.size());
  // The folder is passed along with the texts although the contents are already in memory; the
  // other tests show that errors name their file by this path.
  const Content made = ContentLoader::Read(texts, SHIPPED, app::SoundsLoader::Clips::SYNTHESIZED);
  const Content silent = ContentLoader::Read(texts, SHIPPED, app::SoundsLoader::Clips::SILENT);

  const std::string expected = Digest(fromFiles);
  EXPECT_EQ(Digest(made), expected);
  // A silent reading must still resolve every name, such as the sound of each scoring row, to a
  // clip. If it left the handles null, they would be written as "-" and the texts would differ.
  EXPECT_EQ(Digest(silent), expected);

  // The loop indexes three lists with one counter, so their lengths must agree before it starts. A
  // difference stops the test here rather than letting it read past the end of the shorter list.
  ASSERT_EQ(made.sounds.clips.size(), fromFiles.sounds.clips.size());
  ASSERT_EQ(silent.sounds.clips.size(), fromFiles.sounds.clips.size());
  for (std::size_t i = 0; i < fromFiles.sounds.clips.size(); ++i) {
    const engine::AudioClip& expectedClip = *fromFiles.sounds.clips[i];
    SCOPED_TRACE(expectedClip.GetName());
    EXPECT_GT(expectedClip.FrameCount(), 0u);
    // The samples are compared exactly, with no tolerance. Making a sound must therefore be
    // repeatable: noise drawn from a generator seeded differently each time would fail here.
    EXPECT_EQ(made.sounds.clips[i]->Int16Samples(), expectedClip.Int16Samples());
    // A silent clip exists and has its name but holds 0 frames. Code given a SILENT content must
    // not take a non-null clip to mean that there is something to play.
    EXPECT_EQ(silent.sounds.clips[i]->FrameCount(), 0u) << "nothing was synthesized";
  }
}

TEST(ContentLoader, AMovedContentKeepsItsModelTemplates) {
  Content loaded = ContentLoader::Load(SHIPPED);
  // The address is taken before the move, since afterwards the list in `loaded` can no longer be
  // relied on. The list owns each template through a pointer, so moving the list leaves the
  // templates where they are.
  const engine::Template* first = loaded.weaponModelTemplates.front().get();
  const Content moved = std::move(loaded);
  ASSERT_TRUE(moved.defaultWeaponModel);
  // The default model refers to its template by address. If the move copied or rebuilt the
  // templates, this address would differ, or point at a destroyed object. The check also relies on
  // the default weapon using the first template in the list.
  EXPECT_EQ(moved.defaultWeaponModel->m_weaponModel.Get(), first);
}

// A copy of the shipped folder in which one file is changed.
class BrokenData {
public:
  BrokenData() {
    // The whole folder is copied, not just the file to be changed, because a load reads all the
    // files and checks them against each other. Each object has a directory of its own, so several
    // can exist side by side in one test.
    fs::copy(SHIPPED, m_dir.Path(), fs::copy_options::recursive);
  }
  const fs::path& Dir() const { return m_dir.Path(); }

  // Sets (or, without a value, removes) the field at the JSON pointer.
  void Change(const std::string& file, const std::string& pointer, const std::optional<nlohmann::json>& value) {
    // The file is parsed and written back as a whole, so the copy loses its original layout, and
    // its object keys come out in the sorted order of nlohmann::json. A file that is not valid
    // JSON, or that repeats a key, cannot be produced this way; Write is for those.
    nlohmann::json document = nlohmann::json::parse(std::ifstream(m_dir.Path() / file));
    const nlohmann::json::json_pointer at(pointer);
    if (value) {
      // With a pointer as its index the document creates an object member that does not exist yet.
      // The misspelt-field cases depend on it: "/kinds/0/sped" adds a new field next to "speed"
      // and leaves the right one in place.
      document[at] = *value;
    } else {
      // An element can only be erased through its container, so the pointer is split into the
      // parent and its last token. For "/weaponModels/2" the parent is the list "/weaponModels"
      // and the token "2".
      nlohmann::json& parent = document[at.parent_pointer()];
      if (parent.is_array()) {
        // Tokens are text, while a list is erased by position, hence the conversion. Later
        // elements move down by one, so after removing index 2 the former index 3 answers to it. A
        // position beyond the end throws.
        parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
      } else {
        // The last token is already unescaped: for "/weapons/weapons~1ash-branch" it is the key
        // "weapons/ash-branch". Erasing a key that is not there does nothing, so a wrong pointer
        // in a removing case leaves the data valid and shows up as "the load went through".
        parent.erase(at.back());
      }
    }
    // The stream is a temporary that is closed at the end of this statement, so the text is fully
    // written before a loader opens the file.
    std::ofstream(m_dir.Path() / file) << document.dump(2);
  }
  // Replaces the whole file with raw text, unparsed, which is how the tests get truncated JSON and
  // repeated keys onto the disk. Opening the stream this way empties the file first.
  void Write(const std::string& file, const std::string& text) { std::ofstream(m_dir.Path() / file) << text; }
  void Remove(const std::string& file) { fs::remove(m_dir.Path() / file); }

private:
  testing_support::TempDir m_dir;
};

struct BadCase {
  // Also the text a failing case is shown with, through the operator below, so it should say in a
  // few words what is wrong with the data.
  const char* what;
  const char* file;
  // A JSON pointer into the shipped file, with list positions counted from 0. A slash inside a key
  // is written ~1, so "/weapons/weapons~1ash-branch" leads to the key "weapons/ash-branch".
  const char* pointer;
  // An empty optional and a JSON null are different things: the first removes the field, the
  // second would set it to null. The number type matters where the reason quotes the value:
  // json(400) is quoted as 400, json(1e9) as 1000000000.0.
  std::optional<nlohmann::json> value;  // none: the field is removed
  // Often the changed file, but not where one file is checked against another. Narrowing
  // "/player/trigger" in the world file to 0.9 is reported in the spawning file, at the position
  // of the lane that the box no longer reaches.
  const char* errorFile;                // the file the error names
  // Compared exactly, and it may differ from the pointer that was changed. Naming the first
  // upgrades widget "UpgradeList" is reported at the second widget, since the later use of a name
  // is the one refused. Removing a required entry may be reported at the container it is gone
  // from.
  const char* errorPath;
  // Searched for inside the full reason, so it should be long enough to tell this check from
  // another on the same field. The speed of a kind, for instance, can fail as "must be a number",
  // as "above 0" or as "at most 60".
  const char* reason;  // a part of the reason
};

// GoogleTest prints a parameter through this operator when it finds one beside the type; otherwise
// it would dump the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadCase& bad) { return out << bad.what; }

// Holds no state: everything a case needs is made inside the test body, so cases can run in any
// order or alone.
class ContentLoaderBadData : public ::testing::TestWithParam<BadCase> {};

// Each case damages one field in a fresh copy of the data and reads it four ways, each of which
// must throw the same error. Then the folder check must list that error among its faults, and the
// save directory must still be empty.
TEST_P(ContentLoaderBadData, StopsWithTheFileTheFieldAndTheReasonAndWritesNothing) {
  const BadCase& bad = GetParam();
  BrokenData data;
  data.Change(bad.file, bad.pointer, bad.value);
  testing_support::TempDir saves;
  // The path is shared by the whole program, so it has to be put back at the end of the test. Up
  // to that point only EXPECT and ADD_FAILURE are used: an ASSERT would return early and leave
  // later tests with a path into this test's directory.
  engine::AppInfo::SetPersistentDataPath(saves.Path());
  // The program's reading, the in-memory one that makes no sound, and the documents parsed once and
  // read again (as the fuzzer does: a second reading keeps no ledger of the first): the same checks,
  // the same error.
  const ContentLoader::Texts texts = ContentLoader::ReadFolder(data.Dir());
  ContentLoader::Documents documents;
  // The path given to Parse is the one the errors are expected to name, so it is built just as the
  // expected path is below: the copy's directory followed by the file name.
  for (const auto& [name, text] : texts) documents[name] = ContentLoader::Parse(text, data.Dir() / name);
  enum class Way { FILES, TEXTS, DOCUMENTS };
  // std::pair deduces const char* for the literals, so texts of different lengths still make one
  // element type. DOCUMENTS stands in the list twice on purpose: both rounds read the same
  // `documents` object, so anything the first left behind in it would change the result of the
  // second.
  for (const auto& [way, what] : {std::pair{Way::FILES, "read from the files"},
                                  std::pair{Way::TEXTS, "read in memory, the sound unmade"},
                                  std::pair{Way::DOCUMENTS, "parsed once, read a first time"},
                                  std::pair{Way::DOCUMENTS, "parsed once, read a second time"}}) {
    SCOPED_TRACE(what);
    try {
      // Exactly one of the three conditions holds in a round. The line after them is reached only
      // when that reading did not throw, which is itself the failure.
      if (way == Way::FILES) ContentLoader::Load(data.Dir());
      if (way == Way::TEXTS) ContentLoader::Read(texts, data.Dir(), app::SoundsLoader::Clips::SILENT);
      if (way == Way::DOCUMENTS) ContentLoader::Read(documents, data.Dir(), app::SoundsLoader::Clips::SILENT);
      ADD_FAILURE() << "the load went through";
    } catch (const engine::DataError& error) {
      // Converting to fs::path compares the two names component by component instead of as plain
      // strings. The full error text is added to each check, since one wrong part is hard to place
      // without the others.
      EXPECT_EQ(fs::path(error.File()), data.Dir() / bad.errorFile) << error.what();
      EXPECT_EQ(error.Path(), bad.errorPath) << error.what();
      EXPECT_NE(error.Reason().find(bad.reason), std::string::npos) << error.what();
    }
  }
  // A designer's check, which reads on past faults, finds the very same one.
  const ContentLoader::Check check = ContentLoader::CheckFolder(data.Dir());
  // One change may give rise to several faults, and the check reports them all, so the expected
  // one may stand anywhere in the list. File, path and reason must match on the same fault; three
  // matches spread over different faults do not count.
  const bool found = std::any_of(check.faults.begin(), check.faults.end(), [&](const engine::DataError& fault) {
    return fs::path(fault.File()) == data.Dir() / bad.errorFile && fault.Path() == bad.errorPath &&
           fault.Reason().find(bad.reason) != std::string::npos;
  });
  // The message gives the number of faults and the first one. The list may be empty, which is
  // tested before front() is called on it.
  EXPECT_TRUE(found) << "the check found " << check.faults.size() << " faults, the first: "
                     << (check.faults.empty() ? std::string("none") : std::string(check.faults.front().what()));
  // Looks at the save directory only, which was created empty for this case; any file that one of
  // the readings or the check left there would fail it.
  EXPECT_TRUE(fs::is_empty(saves.Path())) << "nothing is written";
  // Undoes the call at the top of the test, so that code run later does not get a path belonging
  // to this case.
  engine::AppInfo::ResetPersistentDataPath();
}

using nlohmann::json;
// These short names point at the loaders' own constants, so a renamed data file needs no change in
// the table of cases. They serve both as the file to change and as the file the error should name.
const char* const ENEMIES = ContentLoader::ENEMIES_FILENAME;
const char* const SPAWNING = ContentLoader::SPAWNING_FILENAME;
const char* const SCORING = ContentLoader::SCORING_FILENAME;
const char* const SETTINGS = ContentLoader::SETTINGS_FILENAME;
const char* const WORLD = ContentLoader::WORLD_FILENAME;
const char* const SPRITES = ContentLoader::SPRITES_FILENAME;
const char* const CATALOGUE = app::CatalogueLoader::CATALOGUE_FILENAME;
const char* const SOUNDS = app::SoundsLoader::SOUNDS_FILENAME;
const char* const MODELS = app::ModelsLoader::MODELS_FILENAME;

// `count` tracks of `bars` bars at 120 beats a minute (2 s a bar), each a single held note.
nlohmann::json LongTracks(int count, int bars) {
  // Made as an explicit array, so a count of 0 gives an empty list; a default json value would be
  // null. The case that uses this asks for 3 tracks of 55 bars: 55 bars of 2 s are 110 s each, 330
  // s together, over the limit of 300 s.
  nlohmann::json tracks = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    // The index in the name keeps the tracks distinct, as a repeated name is a fault of its own.
    // The voices are wrapped in json::array because nested braces alone leave it to the library to
    // decide between a list and an object.
    tracks.push_back({{"name", "track-" + std::to_string(i)}, {"tempo", 120}, {"bars", bars},
                      {"voices", nlohmann::json::array({{{"wave", "sine"}, {"gain", 0.1}, {"step", 1}, {"notes", "A4"}}})}});
  }
  return tracks;
}
const char* const SCREENS = app::ScreenLoader::SCREENS_FILENAME;
const char* const LEVELS = ContentLoader::LEVELS_FILENAME;

// A level of `count` goblins, 10 units apart.
nlohmann::json GoblinLevel(int count) {
  // A list even when the count is 0. The case "a level no memory holds" asks for 257 enemies, one
  // more than the 256 a level may have, so it tests the limit at its edge.
  nlohmann::json enemies = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    // Goblin and walk are names the shipped files define, so neither is refused as unknown. The
    // offsets grow along z: enemy 0 stands at 0, enemy 1 at 10, enemy 256 at 2560.
    enemies.push_back({{"kind", "Goblin"}, {"offset", {0.0, 0.0, 10.0 * i}}, {"movement", "walk"}});
  }
  return enemies;
}

// The pointers count on the order of the shipped lists: setting "/kinds/1/name" to "Goblin" only
// repeats a name because Goblin is kind 0. Reordering or shortening a list means going through its
// cases here. Some reasons quote shipped values as well, such as the Troll's 5.5 or the 4 levels
// that bound the loop. Without a name generator GoogleTest numbers the cases, so one inserted in
// the middle shifts the numbers of those after it.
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
        BadCase{"an empty pool", ENEMIES, "/kinds/0/poolSize", json(0), ENEMIES, "/kinds/0/poolSize", "between 1 and 256"},
        BadCase{"a pool no memory holds", ENEMIES, "/kinds/0/poolSize", json(2147483647), ENEMIES, "/kinds/0/poolSize",
                "between 1 and 256"},
        BadCase{"a pool of pieces no memory holds", ENEMIES, "/kinds/0/brokenApartPoolSize", json(2147483647), ENEMIES,
                "/kinds/0/brokenApartPoolSize", "between 1 and 256"},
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
        BadCase{"an icon sprites.json does not draw", SCREENS, "/templates/shopButton/children/4/children/0/sprite",
                json("icons/nothing"), SCREENS, "/templates/shopButton/children/4/children/0/sprite",
                "no sprite \"icons/nothing\" in sprites.json"},
        BadCase{"a lane that passes beside the character", SPAWNING, "/spawnPoints/0/position", json::array({-1.6, 0.0, 30.0}),
                SPAWNING, "/spawnPoints/0/position", "off the character's path"},
        BadCase{"a lane the character's box no longer reaches", WORLD, "/player/trigger", json::array({0.9, 2.0, 1.2}), SPAWNING,
                "/spawnPoints/0/position", "off the character's path"},
        BadCase{"a kind too broad for the hit zone at its lane", ENEMIES, "/kinds/2/body", json::array({4.0, 2.6, 1.4}), SPAWNING,
                "/spawnPoints/2/position", "partly outside the hit zone"},
        BadCase{"a level's enemy beside the character", LEVELS, "/levels/1/enemies/0/offset", json::array({-1.6, 0.0, 0.0}),
                LEVELS, "/levels/1/enemies/0/offset", "off the character's path"},
        BadCase{"an empty bracket range", SPAWNING, "/brackets/maxSize", json(1), SPAWNING, "/brackets/maxSize", "between 2 and"},
        BadCase{"a bracket minimum at the integer limit", SPAWNING, "/brackets/minSize", json(2147483647), SPAWNING,
                "/brackets/minSize", "between 1 and 9999"},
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
        BadCase{"a player without health", WORLD, "/player/baseHealth", json(0), WORLD, "/player/baseHealth", "between 1 and 99"},
        BadCase{"a disc of two numbers", SPRITES, "/sprites/0/shapes/0/disc", json::array({0.5, 0.5}), SPRITES,
                "/sprites/0/shapes/0/disc", "takes 3 numbers"},
        BadCase{"a polygon of two corners", SPRITES, "/sprites/1/shapes/2/polygon", json::array({0, 0, 1, 1}), SPRITES,
                "/sprites/1/shapes/2/polygon", "three or more corners"},
        BadCase{"a shape of no kind", SPRITES, "/sprites/0/shapes/0", json{{"cut", true}}, SPRITES, "/sprites/0/shapes/0",
                "exactly one of disc, ring, box, polygon, stroke"},
        BadCase{"a shape of two kinds", SPRITES, "/sprites/0/shapes/0", json::parse(R"({"disc": [0.5, 0.5, 0.4], "box": [0, 0, 1, 1]})"),
                SPRITES, "/sprites/0/shapes/0", "exactly one of"},
        BadCase{"a sprite drawn twice", SPRITES, "/sprites/1/key", json("icons/coin"), SPRITES, "/sprites/1/key",
                "drawn twice"},
        BadCase{"a shape of an unknown kind", SPRITES, "/sprites/0/shapes/0/circle", json::array({0.5, 0.5, 0.4}), SPRITES,
                "/sprites/0/shapes/0/circle", "unknown"},
        BadCase{"particles no memory holds", WORLD, "/hitEffect/particles", json(2147483647), WORLD, "/hitEffect/particles",
                "2147483647 is out of range: must lie between 1 and 1024"},
        BadCase{"a player no run can end", WORLD, "/player/baseHealth", json(1000000), WORLD, "/player/baseHealth",
                "between 1 and 99"},
        BadCase{"two models of one key", WORLD, "/weaponModels/1/key", json("weapons/ash-branch"), WORLD, "/weaponModels/1/key",
                "already used by /weaponModels/0/key"},
        BadCase{"a shop model without its look", WORLD, "/weaponModels/2", std::nullopt, CATALOGUE,
                "/shop/categories/0/items/2/weaponModel", "no weapon model \"weapons/ranger-blade\""},
        BadCase{"a night look missing a number of its day look", WORLD, "/zoning/night/road/numbers", json::object(), WORLD,
                "/zoning/night/road", "the same numbers as the day look (_Glossiness)"},
        BadCase{"a look without its trunk", WORLD, "/zoning/day/trunk", std::nullopt, WORLD, "/zoning/day/trunk", "missing field"},
        BadCase{"changes closer than a transition", WORLD, "/zoning/zoningDuration", json(0.5), WORLD, "/zoning/zoningDuration",
                "longer than transitionDuration"},
        BadCase{"a fog that ends before it starts", WORLD, "/fog/end", json(10), WORLD, "/fog/end", "beyond start"},
        BadCase{"a decoration about no axis", WORLD, "/decorations/0/axis", json("sideways"), WORLD, "/decorations/0/axis",
                "unknown axis"},
        BadCase{"two scenery objects of one name", WORLD, "/nightSprites/1/name", json("Moon"), WORLD, "/nightSprites/1/name",
                "already used"},
        BadCase{"a flat night sprite", WORLD, "/nightSprites/0/size", json::array({2.0, 0.0}), WORLD, "/nightSprites/0/size/1",
                "above 0"},
        BadCase{"a road that outruns an enemy", WORLD, "/road/speed", json(6.0), WORLD, "/road/speed",
                "below every enemy kind's speed (Troll moves at 5.5"},
        BadCase{"a path wider than the ground", WORLD, "/road/pathWidth", json(30.0), WORLD, "/road/pathWidth", "at most the width"},
        BadCase{"a sprite of no known shape", WORLD, "/nightSprites/0/sprite", json("comet"), WORLD, "/nightSprites/0/sprite",
                "\"disc\" or \"stars\""},
        BadCase{"a character without a colour", WORLD, "/player/color", std::nullopt, WORLD, "/player/color", "missing field"},
        BadCase{"a strike effect without sparks", WORLD, "/player/strikeEffects/miss/particles", json(0), WORLD,
                "/player/strikeEffects/miss/particles", "between 1 and 1024"},
        BadCase{"a strike effect of no length", WORLD, "/player/strikeEffects/slash/lifetime", json(0), WORLD,
                "/player/strikeEffects/slash/lifetime", "above 0"},
        BadCase{"zone marks thicker than their zone", WORLD, "/weapon/markThickness", json(0.6), WORLD, "/weapon/markThickness",
                "at most 0.5"},
        BadCase{"a road with no surface", WORLD, "/road/surfaceThickness", json(0), WORLD, "/road/surfaceThickness", "above 0"},
        BadCase{"a land of no width", WORLD, "/road/landWidth", json(-1), WORLD, "/road/landWidth", "above 0"},
        BadCase{"trees without crowns", WORLD, "/road/crown", std::nullopt, WORLD, "/road/crown", "missing field"},
        BadCase{"a trunk placed by a word", WORLD, "/road/trunk/position", json("centre"), WORLD, "/road/trunk/position",
                "must be"},
        BadCase{"a part of no known mesh", MODELS, "/character/parts/0/shapes/0/mesh", json("torus"), MODELS,
                "/character/parts/0/shapes/0/mesh", "unknown mesh \"torus\""},
        BadCase{"a flat shape", MODELS, "/character/parts/0/shapes/0/size", json::array({0.5, 0.0, 0.3}), MODELS,
                "/character/parts/0/shapes/0/size", "above 0"},
        BadCase{"a shape of a look that is none", MODELS, "/weapons/weapons~1ash-branch/0/look", json("chrome"), MODELS,
                "/weapons/weapons~1ash-branch/0/look", "no look \"chrome\""},
        BadCase{"a weapon model without its shapes", MODELS, "/weapons/weapons~1ash-branch", std::nullopt, MODELS, "/weapons",
                "\"weapons/ash-branch\" has no shapes"},
        BadCase{"shapes of a weapon model that is none", MODELS, "/weapons/weapons~1spoon", json::array(), MODELS,
                "/weapons/weapons~1spoon", "no weapon model \"weapons/spoon\""},
        BadCase{"an enemy kind without its look", MODELS, "/enemies/Wolf", std::nullopt, MODELS, "/enemies",
                "\"Wolf\" has no look"},
        BadCase{"the look of a limb the kind lacks", MODELS, "/enemies/Goblin/limbs/Tail", json({{"mesh", "sphere"}}), MODELS,
                "/enemies/Goblin/limbs/Tail", "no limb \"Tail\""},
        BadCase{"strike keys out of order", MODELS, "/character/strike/keys/2/0", json(0.1), MODELS,
                "/character/strike/keys/2/0", "ascending"},
        BadCase{"a hand that is no part", MODELS, "/character/hand", json("Tail"), MODELS, "/character/hand",
                "no part \"Tail\""},
        BadCase{"two parts of one name", MODELS, "/character/parts/0/parts/1/name", json("LeftLeg"), MODELS,
                "/character/parts/0/parts/1/name", "already used"},
        BadCase{"a cloak of no shop category", MODELS, "/character/cloak/category", json("Hats"), MODELS,
                "/character/cloak/category", "no shop category \"Hats\""},
        BadCase{"a swing about no axis", MODELS, "/character/parts/0/parts/0/swing/axis", json::array({0, 0, 0}), MODELS,
                "/character/parts/0/parts/0/swing/axis", "needs a direction"},
        BadCase{"a misspelt look", WORLD, "/road/crown/scal", json::array({1, 1, 1}), WORLD, "/road/crown/scal",
                "unknown field; the nearest known field is \"scale\""},
        // A typo would otherwise load silently with the default.
        BadCase{"a misspelt field", ENEMIES, "/kinds/0/sped", json(3.0), ENEMIES, "/kinds/0/sped",
                "unknown field; the nearest known field is \"speed\""},
        BadCase{"a misspelt top-level field", WORLD, "/weapn", json::object(), WORLD, "/weapn",
                "unknown field; the nearest known field is \"weapon\""},
        BadCase{"a misspelt setting", SETTINGS, "/save/fromm", json("plain"), SETTINGS, "/save/fromm",
                "the nearest known field is \"form\""},
        BadCase{"a misspelt catalogue field", CATALOGUE, "/shop/categories/0/items/0/mainColour", json::array({1, 1, 1, 1}),
                CATALOGUE, "/shop/categories/0/items/0/mainColour", "the nearest known field is \"mainColor\""},
        BadCase{"a duplicate catalogue id", CATALOGUE, "/shop/categories/1/items/1/id", json(10), CATALOGUE,
                "/shop/categories/1/items/1/id", "already used"},
        BadCase{"an unknown wave", SOUNDS, "/effects/0/layers/0/wave", json("organ"), SOUNDS, "/effects/0/layers/0/wave",
                "unknown wave \"organ\""},
        BadCase{"two sounds of one name", SOUNDS, "/effects/1/name", json("sfx/strike"), SOUNDS, "/effects/1/name",
                "already used by /effects/0/name"},
        BadCase{"a track named like a sound", SOUNDS, "/tracks/0/name", json("sfx/click"), SOUNDS, "/tracks/0/name",
                "already used by /effects/7/name"},
        BadCase{"a tone nobody can hear", SOUNDS, "/effects/7/layers/0/frequency", json(30000), SOUNDS,
                "/effects/7/layers/0/frequency", "below 22050 Hz"},
        BadCase{"a sweep of three frequencies", SOUNDS, "/effects/0/layers/1/frequency", json::array({1000, 500, 200}),
                SOUNDS, "/effects/0/layers/1/frequency", "list of 2 frequencies"},
        BadCase{"a tone without a frequency", SOUNDS, "/effects/7/layers/0/frequency", std::nullopt, SOUNDS,
                "/effects/7/layers/0/frequency", "missing field"},
        BadCase{"a gain above full", SOUNDS, "/effects/0/layers/0/gain", json(1.5), SOUNDS, "/effects/0/layers/0/gain",
                "between 0 and 1"},
        BadCase{"a sound without layers", SOUNDS, "/effects/7/layers", json::array(), SOUNDS, "/effects/7/layers",
                "at least one layer"},
        BadCase{"a sound too long for the start", SOUNDS, "/effects/7/layers/0/duration", json(11), SOUNDS,
                "/effects/7/layers", "more than the 10 s"},
        BadCase{"more sound than the start can make", SOUNDS, "/tracks", LongTracks(3, 55), SOUNDS, "",
                "more than the 300 s the start can make"},
        BadCase{"a negative release", SOUNDS, "/effects/7/layers/0/envelope/release", json(-0.1), SOUNDS,
                "/effects/7/layers/0/envelope/release", "cannot be negative"},
        BadCase{"a note that is none", SOUNDS, "/tracks/0/voices/1/notes", json("A2 Q2 | F2 F2"), SOUNDS,
                "/tracks/0/voices/1/notes", "step 2: \"Q2\" is no note"},
        BadCase{"a pattern that leaves a seam", SOUNDS, "/tracks/1/voices/2/notes", json(". C6 . C6 . C6 ."), SOUNDS,
                "/tracks/1/voices/2/notes", "does not fill the track"},
        BadCase{"stages out of step", SOUNDS, "/tracks/2/bars", json(4), SOUNDS, "/music/secondStage",
                "the first stage's tempo and length"},
        BadCase{"no landing sound", SOUNDS, "/soundMap/enemyLightHits", json::array(), SOUNDS, "/soundMap/enemyLightHits",
                "at least one sound"},
        BadCase{"a map entry naming no sound", SOUNDS, "/soundMap/comboBreak", json("sfx/none"), SOUNDS,
                "/soundMap/comboBreak", "no effect or track is named \"sfx/none\""},
        BadCase{"effects louder than full", SOUNDS, "/soundMap/volume", json(1.5), SOUNDS, "/soundMap/volume",
                "between 0 and 1"},
        BadCase{"a pan over no width", SOUNDS, "/soundMap/panHalfWidth", json(0), SOUNDS, "/soundMap/panHalfWidth",
                "above 0"},
        BadCase{"footsteps louder than full", SOUNDS, "/footsteps/volume", json(2), SOUNDS, "/footsteps/volume",
                "between 0 and 1"},
        BadCase{"a crossfade that never ends", SOUNDS, "/music/crossfadeSpeed", json(0), SOUNDS, "/music/crossfadeSpeed",
                "above 0"},
        BadCase{"a multiplier row naming no sound", SCORING, "/rows/0/sound", json("sfx/none"), SCORING, "/rows/0/sound",
                "no sound \"sfx/none\" in sounds.json"},
        BadCase{"a weapon model naming no sound", CATALOGUE, "/shop/categories/0/items/1/weaponShopSFX", json("sfx/none"),
                CATALOGUE, "/shop/categories/0/items/1/weaponShopSFX", "no sound \"sfx/none\" in sounds.json"},
        BadCase{"a screen without its play button", SCREENS, "/screens/title/children/3/children/0", std::nullopt,
                SCREENS, "/screens/title", "no node named \"PlayButton\""},
        BadCase{"an anchor beyond the parent", SCREENS, "/screens/hud/children/1/rect/anchor", json::array({0.5, 1.5}),
                SCREENS, "/screens/hud/children/1/rect/anchor", "within 0..1"},
        BadCase{"a minimum anchor above the maximum", SCREENS, "/screens/tutorial/children/1/rect/anchorMin",
                json::array({0.0, 0.5}), SCREENS, "/screens/tutorial/children/1/rect/anchorMax", "minimum anchor"},
        BadCase{"a misspelt widget key", SCREENS, "/screens/gameOver/children/0/colour", json::array({1, 1, 1, 1}),
                SCREENS, "/screens/gameOver/children/0/colour", "unknown field; the nearest known field is \"color\""},
        BadCase{"a misspelt screen", SCREENS, "/screens/hub", json::object(), SCREENS, "/screens/hub",
                "unknown field; the nearest known field is \"hud\""},
        BadCase{"a font size of the wrong type", SCREENS, "/screens/shop/children/0/fontSize", json("big"), SCREENS,
                "/screens/shop/children/0/fontSize", "must be a number"},
        BadCase{"a score shown by an image", SCREENS, "/screens/hud/children/2/kind", json("image"), SCREENS,
                "/screens/hud/children/2/kind", "\"ScoreLabel\" must be a label, not an image"},
        BadCase{"two widgets of one name", SCREENS, "/screens/upgrades/children/0/name", json("UpgradeList"), SCREENS,
                "/screens/upgrades/children/1/name", "already used by /screens/upgrades/children/0/name"},
        BadCase{"a gauge cell that is no image", SCREENS, "/templates/gaugeCell/kind", json("label"), SCREENS,
                "/templates/gaugeCell/kind", "must be an image"},
        BadCase{"an unknown layout", SCREENS, "/screens/shop/children/1/layout/kind", json("horizontal"), SCREENS,
                "/screens/shop/children/1/layout/kind", "unknown value \"horizontal\""},
        BadCase{"a level enemy of no kind", LEVELS, "/levels/1/enemies/2/kind", json("Dragon"), LEVELS,
                "/levels/1/enemies/2/kind", "unknown enemy kind \"Dragon\" (enemies.json has Goblin, Wolf, Troll)"},
        BadCase{"a level enemy of no movement", LEVELS, "/levels/0/enemies/1/movement", json("sprint"), LEVELS,
                "/levels/0/enemies/1/movement", "unknown movement \"sprint\" (/movements has walk, trot, charge)"},
        BadCase{"a level enemy inside the zones", LEVELS, "/levels/0/enemies/0/offset", json::array({0.0, 0.0, -50.0}),
                LEVELS, "/levels/0/enemies/0/offset", "beyond the hit zone"},
        BadCase{"a movement the road outruns", LEVELS, "/movements/0/speedByLevel/1/value", json(4.0), LEVELS,
                "/movements/0/speedByLevel/1/value", "above the road's speed (4 in world.json)"},
        BadCase{"a movement that stands still", LEVELS, "/movements/1/speedByLevel/0/value", json(0), LEVELS,
                "/movements/1/speedByLevel/0/value", "above 0"},
        BadCase{"two movements of one name", LEVELS, "/movements/2/name", json("walk"), LEVELS, "/movements/2/name",
                "already used by /movements/0/name"},
        BadCase{"an empty level", LEVELS, "/levels/2/enemies", json::array(), LEVELS, "/levels/2/enemies",
                "between 1 and 256 enemies"},
        BadCase{"a level no memory holds", LEVELS, "/levels/2/enemies", GoblinLevel(257), LEVELS, "/levels/2/enemies",
                "between 1 and 256 enemies"},
        BadCase{"no level at all", LEVELS, "/levels", json::array(), LEVELS, "/levels", "between 1 and 256 levels"},
        BadCase{"a loop longer than the levels", LEVELS, "/loop", json(5), LEVELS, "/loop", "between 1 and 4"},
        BadCase{"no loop", LEVELS, "/loop", json(0), LEVELS, "/loop", "between 1 and 4"},
        BadCase{"two levels of one name", LEVELS, "/levels/3/name", json("GoblinFile"), LEVELS, "/levels/3/name",
                "already used by /levels/0/name"},
        BadCase{"a level without its origin", LEVELS, "/origin", std::nullopt, LEVELS, "/origin", "missing field"},
        BadCase{"a misspelt level field", LEVELS, "/levels/0/enemies/0/ofset", json::array({0, 0, 0}), LEVELS,
                "/levels/0/enemies/0/ofset", "the nearest known field is \"offset\""},
        // Every number has a range that what uses it can hold and that keeps the game playable; the
        // error names the value as the file writes it and the range.
        BadCase{"a kill worth more than a score can sum", ENEMIES, "/kinds/0/score", json(1e9), ENEMIES, "/kinds/0/score",
                "1000000000.0 is out of range: must lie between 0 and 1000"},
        BadCase{"an enemy that steps through the player", ENEMIES, "/kinds/0/speed", json(400), ENEMIES, "/kinds/0/speed",
                "400 is out of range: must be above 0 and at most 60"},
        BadCase{"an enemy of no colour", ENEMIES, "/kinds/1/color/0", json(-1), ENEMIES, "/kinds/1/color/0",
                "-1 is out of range: cannot be negative; must lie between 0 and 1"},
        BadCase{"a colour beyond full", WORLD, "/player/color/3", json(2.5), WORLD, "/player/color/3",
                "2.5 is out of range: must lie between 0 and 1"},
        BadCase{"a limb of a planet's mass", ENEMIES, "/kinds/0/limbs/0/mass", json(1e30), ENEMIES,
                "/kinds/0/limbs/0/mass", "is out of range: must be above 0 and at most 1000"},
        BadCase{"a movement faster than a physics step can catch", LEVELS, "/movements/0/speedByLevel/1/value",
                json(9.3e18), LEVELS, "/movements/0/speedByLevel/1/value", "is out of range: must be above 0 and at most 60"},
        BadCase{"a camera beyond the world", WORLD, "/camera/position/2", json(-1e30), WORLD, "/camera/position/2",
                "must lie between -1000 and 1000"},
        BadCase{"a view of no perspective", WORLD, "/camera/fieldOfView", json(270), WORLD, "/camera/fieldOfView",
                "270 is out of range: must be above 0 and at most 170"},
        BadCase{"a tree beyond the world", WORLD, "/road/parts/0/trees/0/x", json(9.3e18), WORLD, "/road/parts/0/trees/0/x",
                "must lie between -1000 and 1000"},
        BadCase{"a material number no shader holds", WORLD, "/zoning/day/road/numbers/_Glossiness", json(1e30), WORLD,
                "/zoning/day/road/numbers/_Glossiness", "must lie between -100 and 100"},
        BadCase{"a spawn curve key in another age", SPAWNING, "/spawnPoints/0/spawnRate/1/time", json(1e12), SPAWNING,
                "/spawnPoints/0/spawnRate/1/time", "must lie between 0 and 3600"},
        BadCase{"a combo threshold no combo reaches", SCORING, "/rows/4/threshold", json(2000000000), SCORING,
                "/rows/4/threshold", "2000000000 is out of range"},
        BadCase{"a multiplier beyond the table", SCORING, "/rows/4/multiplier", json(1e9), SCORING, "/rows/4/multiplier",
                "must be above 0 and at most 100"},
        BadCase{"a sprite shape far off its square", SPRITES, "/sprites/0/shapes/0/disc/0", json(1e9), SPRITES,
                "/sprites/0/shapes/0/disc/0", "must lie between -1 and 2"},
        BadCase{"a tempo no ear follows", SOUNDS, "/tracks/0/tempo", json(1e9), SOUNDS, "/tracks/0/tempo",
                "must be above 0 and at most 1000"},
        BadCase{"a font size of the integer limit", SCREENS, "/screens/shop/children/0/fontSize", json(9.3e18), SCREENS,
                "/screens/shop/children/0/fontSize", "is out of range: must be above 0 and at most 1000"},
        BadCase{"a widget wider than any screen", SCREENS, "/screens/hud/children/1/rect/size/0", json(9.3e18), SCREENS,
                "/screens/hud/children/1/rect/size/0", "must lie between -10000 and 10000"},
        BadCase{"a negative corner radius", SCREENS, "/templates/shopButton/cornerRadius", json(-30), SCREENS,
                "/templates/shopButton/cornerRadius", "-30 is out of range: cannot be negative"},
        BadCase{"a label that would bleed past its canvas", SCREENS, "/screens/hud/children/1/bleed", json(true), SCREENS,
                "/screens/hud/children/1/bleed", "only an image bleeds past its canvas's edges"},
        BadCase{"a negative padding", SCREENS, "/screens/shop/children/2/layout/padding/0", json(-20), SCREENS,
                "/screens/shop/children/2/layout/padding/0", "cannot be negative"},
        BadCase{"a widget colour of -1", SCREENS, "/screens/hud/children/3/color/0", json(-1), SCREENS,
                "/screens/hud/children/3/color/0", "cannot be negative; must lie between 0 and 1"},
        BadCase{"a price no balance holds", CATALOGUE, "/shop/categories/0/items/1/price", json(2000000000), CATALOGUE,
                "/shop/categories/0/items/1/price", "2000000000 is out of range: must lie between 0 and 100000000"}));

// An enemy at the top speed moves 1.2 in a physics step: a thin enemy and a shallow trigger would let
// it step through the player, and a run would never end.
TEST(ContentLoader, AFastEnemyThatWouldStepThroughAShallowTriggerIsRefused) {
  BrokenData data;
  // 60 is the highest speed a kind may have, so the range check accepts it and the reading gets as
  // far as comparing speed with depth.
  data.Change(ENEMIES, "/kinds/0/speed", json(60));
  // Index 2 is the z component, the depth along the way the enemies come. The width and the height
  // of the body stay as shipped.
  data.Change(ENEMIES, "/kinds/0/body/2", json(0.5));
  // The control: fast and thin alone must load, so the refusal further down can only come from the
  // trigger changed in between. The reading is SILENT, as no samples are needed to reach this
  // check.
  EXPECT_NO_THROW(ContentLoader::Read(ContentLoader::ReadFolder(data.Dir()), data.Dir(), app::SoundsLoader::Clips::SILENT))
      << "the shipped trigger is deep enough for the top speed";
  // Body and trigger are now both 0.5 deep. Together they span 1.0, less than the 1.2 moved in a
  // step, so an enemy could be in front of the player in one step and behind in the next without
  // the boxes ever touching.
  data.Change(WORLD, "/player/trigger/2", json(0.5));
  try {
    ContentLoader::Read(ContentLoader::ReadFolder(data.Dir()), data.Dir(), app::SoundsLoader::Clips::SILENT);
    ADD_FAILURE() << "the load went through";
  } catch (const engine::DataError& error) {
    // The error is placed at the trigger and not at the enemy, though both had to change for it to
    // arise. The reason names the enemy instead: Goblin, the kind at index 0.
    EXPECT_EQ(error.Path(), "/player/trigger") << error.what();
    EXPECT_NE(error.Reason().find("is too shallow: Goblin"), std::string::npos) << error.what();
  }
}

// The fault a reading stops with; none when it goes through.
std::optional<engine::DataError> FaultOf(const std::function<void()>& read) {
  // Turns the expected exception into a value, so that two readings can be compared side by side.
  // Only DataError is taken; anything else passes on to the caller and fails the test.
  try {
    read();
  } catch (const engine::DataError& error) {
    // The error is copied into the result, so it remains usable after the handler has ended.
    return error;
  }
  return std::nullopt;
}

// Documents parsed before the reading keep a file's fault for its turn, as the files and the texts,
// parsed in their turn, find it: an earlier file's fault is still the one named, and a file missing
// from the documents is refused as a missing file is.
TEST(ContentLoader, ParsedDocumentsStopAtTheFaultTheFilesStopAt) {
  BrokenData data;
  // Two files are damaged at once, and this one is read first. The test is about which of the two
  // faults is named, not just that there is one.
  data.Change(ENEMIES, "/kinds/0/speed", json(-1));
  data.Write(SPRITES, "{ \"sprites\": [");  // read last
  const ContentLoader::Texts texts = ContentLoader::ReadFolder(data.Dir());
  ContentLoader::Documents documents;
  // Parse must not throw on the broken file. It stores the error in the document's `fault`, which
  // the next line confirms, and the error surfaces only when a reading comes to that file.
  for (const auto& [name, text] : texts) documents[name] = ContentLoader::Parse(text, data.Dir() / name);
  ASSERT_TRUE(documents.at(SPRITES).fault);
  // Captures by reference, so each call reads `documents` as it stands by then. The steps below
  // change the same object between calls.
  const auto fromDocuments = [&] { ContentLoader::Read(documents, data.Dir(), app::SoundsLoader::Clips::SILENT); };

  // Taken from the shipped folder, because the copy's enemies file has already been damaged and is
  // to be restored from this text.
  const std::string original = ContentLoader::ReadFolder(SHIPPED).at(ENEMIES);
  struct Fault {
    const char* what;
    std::function<void()> change;
    const char* file;  // the file the error names
    const char* reason;
  };
  // The steps build on each other and must stay in this order: the first finds both files damaged,
  // the second restores the enemies so that the sprites' fault comes to light, the third removes
  // the sprites file altogether. Each step changes the folder and the parsed documents alike; if
  // it touched only one of them, the two readings would no longer be of the same data.
  const std::vector<Fault> faults{
      {"an earlier file's fault", [] {}, ENEMIES, "above 0"},
      {"the unparsed file's, once the earlier is mended",
       [&] {
         data.Write(ENEMIES, original);
         documents[ENEMIES] = ContentLoader::Parse(original, data.Dir() / ENEMIES);
       },
       SPRITES, "not valid JSON"},
      {"a missing file's",
       [&] {
         data.Remove(SPRITES);
         documents.erase(SPRITES);
       },
       SPRITES, "cannot be opened"}};
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    // Must run before both readings, as it brings the folder and the documents to the state this
    // step describes.
    fault.change();
    const std::optional<engine::DataError> fromFiles = FaultOf([&] { ContentLoader::Load(data.Dir()); });
    // An ASSERT, because the lines below dereference the optional, and because the later steps
    // make no sense once an earlier one has gone wrong.
    ASSERT_TRUE(fromFiles) << "the load went through";
    EXPECT_EQ(fs::path(fromFiles->File()), data.Dir() / fault.file) << fromFiles->what();
    EXPECT_NE(fromFiles->Reason().find(fault.reason), std::string::npos) << fromFiles->what();
    const std::optional<engine::DataError> parsedOnce = FaultOf(fromDocuments);
    ASSERT_TRUE(parsedOnce) << "the load went through";
    // The whole message has to be equal, which is stricter than the checks above: nothing in it
    // may tell whether the data came from files or from documents parsed beforehand.
    EXPECT_STREQ(parsedOnce->what(), fromFiles->what());
  }
}

// In every data file a key given twice stops the load naming the file and the key: the last one
// would otherwise win silently, and the designer's first value would be lost unseen.
TEST(ContentLoader, AKeyGivenTwiceInAnyFileStopsTheLoadNamingTheKey) {
  // Goes by the loader's own list of names, so a data file added there is covered without a change
  // here. Each round damages a fresh copy, so the file named in the error can only be the one of
  // that round.
  for (const char* name : ContentLoader::FILE_NAMES) {
    SCOPED_TRACE(name);
    BrokenData data;
    std::ifstream in(data.Dir() / name);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named `text` instead of a string.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // nlohmann::json keeps object keys sorted, so this is the first key by name and not
    // necessarily the first in the text. Any key of the outermost object would do. The file must
    // hold an object with at least one key.
    const std::string firstKey = nlohmann::json::parse(text).begin().key();
    // In a file whose root is an object only white space can come before its brace, so the first
    // brace found is the root's.
    const std::size_t open = text.find('{');
    // The first key again, before the file's own: the same object holds it twice.
    data.Write(name, text.substr(0, open + 1) + "\"" + firstKey + "\": null, " + text.substr(open + 1));
    try {
      ContentLoader::Load(data.Dir());
      ADD_FAILURE() << "the load went through";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(fs::path(error.File()), data.Dir() / name);
      // The key is put into the path as it stands, which is right as long as the first key of each
      // file contains neither a slash nor a tilde, the two characters a JSON pointer escapes.
      EXPECT_EQ(error.Path(), "/" + firstKey);
      EXPECT_NE(error.Reason().find("the key \"" + firstKey + "\" is given twice"), std::string::npos) << error.what();
    }
  }
}

TEST(ContentLoader, AFileThatIsNoJsonOrIsMissingStopsTheLoad) {
  BrokenData data;
  // The text breaks off inside a list, so both the list and the object around it are left open.
  data.Write(ENEMIES, "{ \"kinds\": [");
  try {
    ContentLoader::Load(data.Dir());
    ADD_FAILURE() << "the load went through";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(fs::path(error.File()).filename(), ENEMIES);
    EXPECT_EQ(error.Path(), "");
    EXPECT_NE(error.Reason().find("not valid JSON"), std::string::npos) << error.what();
  }

  // A file missing from the folder, or from the texts of one read in memory, is refused alike.
  BrokenData missing;
  missing.Remove(SETTINGS);
  // Declared outside the try block, so that the message outlives the handler and can be compared
  // with the one from the reading in memory below.
  std::string fromFiles;
  try {
    ContentLoader::Load(missing.Dir());
    ADD_FAILURE() << "the load went through";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(fs::path(error.File()), missing.Dir() / SETTINGS);
    EXPECT_NE(error.Reason().find("cannot be opened"), std::string::npos) << error.what();
    fromFiles = error.what();
  }
  ContentLoader::Texts texts = ContentLoader::ReadFolder(SHIPPED);
  // These texts come from the shipped folder but are read under the path of the copy, so both
  // errors should name the same file. The copy lacks the settings file as well, so a reading that
  // looked on the disk for it would find nothing either.
  texts.erase(SETTINGS);
  try {
    ContentLoader::Read(texts, missing.Dir(), app::SoundsLoader::Clips::SILENT);
    ADD_FAILURE() << "the load went through";
  } catch (const engine::DataError& error) {
    // One side is a std::string, so this compares the characters and not the addresses. The
    // reading in memory has to report an absent text in the very words used for a file that cannot
    // be opened.
    EXPECT_EQ(error.what(), fromFiles);
  }

  // Neither read for ever nor waited on: an endless device, a FIFO nobody writes, a huge file.
  for (const auto& [what, reason] : {std::pair{"a link to an endless device", "not a regular file"},
                                     std::pair{"a FIFO", "not a regular file"},
                                     std::pair{"a huge file", "larger than"}}) {
    SCOPED_TRACE(what);
    BrokenData hostile;
    // The name must be free first: mkfifo and the creation of a link both fail when something
    // already exists at that path.
    hostile.Remove(SETTINGS);
    const fs::path settings = hostile.Dir() / SETTINGS;
    if (std::string(what) == "a FIFO") {
      // Opening a FIFO for reading normally waits until somebody opens it for writing, and nobody
      // does here. A loader that opened the file before asking what it is would hang the test
      // rather than fail it.
      ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
    } else if (std::string(what) == "a huge file") {
      // One byte above the limit, the smallest size that has to be refused. The content is nothing
      // but spaces, so the size must be the reason given, not the missing JSON.
      std::ofstream(settings) << std::string(engine::DataField::MAX_FILE_BYTES + 1, ' ');
    } else {
      // The link itself is small and harmless to look at; what counts is its target. The loader
      // has to judge the file behind the link, since /dev/zero is a device that delivers bytes
      // without end.
      fs::create_symlink("/dev/zero", settings);
    }
    try {
      ContentLoader::Load(hostile.Dir());
      ADD_FAILURE() << "the load went through";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(fs::path(error.File()).filename(), SETTINGS);
      // The reason tells the refusals apart: the link and the FIFO are turned away for what they
      // are, the huge file for its size. A general failure to open or parse would not pass.
      EXPECT_NE(error.Reason().find(reason), std::string::npos) << error.what();
    }
  }
}

}  // namespace
