/*
 * Drives a GameStateManager through real files in a temporary folder and checks what it keeps in
 * memory, what it writes and what it announces. The fixture builds a small shop and upgrade
 * catalogue, counts file writes in m_saves, and starts a scene holding the manager and a Witness
 * that stamps each announcement with that count. Most tests put a record on disk, call Start,
 * raise the static events that the currency, shop and game-over code would raise, then compare the
 * memory, the file and the journal. The stamp is what proves order: an entry ending in "@3" was
 * announced after the third write. Events, save path and file writer are shared by the whole
 * process, so the scene has to be torn down and the overrides reset between tests.
 */
#include "game/progression/GameStateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/progression/SaveSystem.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "support/CountingFileWriter.h"
#include "support/TempDir.h"
#include "tests/game/progression/CatalogueBuilder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Hears the manager's announcements like the weapon, the currency and the sound map do, noting with
// each one how many save files had been written by then ("@n").
class Witness : public engine::Component {
public:
  // Keeps a reference to the counter, not its value, so that each note reads the number of writes
  // at the moment of the announcement.
  explicit Witness(const int& saves) : m_saves(saves) {}
  std::vector<std::string> journal;

protected:
  void OnEnabled() override {
    Listen<&Witness::Loaded>(GameStateManager::OnGameLoaded);
    Listen<&Witness::Equipped>(GameStateManager::OnEquippedItem);
    Listen<&Witness::Upgrade>(GameStateManager::OnUpgradeIncreased);
    Listen<&Witness::Basic>(GameStateManager::OnBasicUpgradeIncreased);
    Listen<&Witness::Sound>(GameStateManager::OnUpgradeIncreasedSFX);
  }

private:
  void Note(const std::string& what) { journal.push_back(what + " @" + std::to_string(m_saves)); }
  void Loaded(const GameState& state) { Note("loaded " + std::to_string(state.m_hardCurrency)); }
  // The event carries a pointer that may be null; it is written as "none" instead of being
  // dereferenced.
  void Equipped(const BuyableObjectData* item) { Note("equipped " + (item ? std::to_string(item->m_uniqueId) : "none")); }
  void Upgrade(std::int32_t id) { Note("upgrade " + std::to_string(id)); }
  void Basic(std::int32_t id) { Note("basic " + std::to_string(id)); }
  void Sound() { Note("sfx"); }

  const int& m_saves;
};

class GameStateManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before any manager exists, since the manager reads or creates its save while the scene
    // loads.
    engine::AppInfo::SetPersistentDataPath(m_folder);
    // Writes each file in one call, so that calls count the files written.
    testing_support::CountFileWrites(m_saves);
  }
  void TearDown() override {
    // The scene goes first, so that no manager is still listening when the writer and the path
    // return to their defaults.
    m_scene.reset();
    engine::AtomicFile::ResetWriter();
    engine::AppInfo::ResetPersistentDataPath();
  }

  // The manager (plain saves, so that files compare as text) with a witness after it, loaded.
  GameStateManager& Start() {
    // Replacing the scene destroys the one before it, and m_witness then points into the new one.
    // A test that resets the scene must not use m_witness again until the next Start.
    m_scene = std::make_unique<engine::Scene>();
    GameStateManager& manager = AddManager("GameStateManager");
    m_witness = &m_scene->CreateObject("Witness").AddComponent<Witness>(m_saves);
    // Loading is enough for the record to be read or created, but the announcements wait for the
    // first Frame, which is left to the test.
    m_scene->Load();
    return manager;
  }
  // The manager gets plain pointers to catalogues that the fixture owns, so these must outlive the
  // scene. The fields are set before the scene loads, because a new record is built from the
  // catalogues.
  GameStateManager& AddManager(const std::string& name) {
    auto& manager = m_scene->CreateObject(name).AddComponent<GameStateManager>();
    manager.m_shopData = m_shop.get();
    manager.m_upgradeData = m_upgrades.get();
    manager.m_maskSave = false;
    return manager;
  }

  // The expected new record comes from the same SetNewSave and the same catalogues: items 0 and 10
  // owned and equipped, no currency, upgrades at their start.
  GameState Fresh() const {
    GameState state;
    state.SetNewSave(*m_shop, *m_upgrades);
    return state;
  }
  // A record that fits the catalogue, written before the game starts; the counter starts at 0.
  void Prepare(const GameState& state) {
    SaveSystem::Save(state, false);
    // Writing the prepared record has itself been counted; without this reset every expected
    // number of saves would be off by one.
    m_saves = 0;
  }
  // Empties the journal as it reads it, so each call returns just what was announced since the
  // last one. It needs a witness from a living scene.
  std::vector<std::string> TakeJournal() { return std::exchange(m_witness->journal, {}); }
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // test for a prefix.
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
  }

  // The first item of each category costs nothing and is the one a new save owns and equips. The
  // order of the categories matters too: equipment entry 0 is the weapon, entry 1 the cloak.
  std::unique_ptr<ShopData> m_shop =
      testing::MakeShop({{"Weapons", {{0, 0}, {3, 50}, {5, 70}, {7, 100}}}, {"Cloaks", {{10, 0}, {11, 300}}}});
  // Six steps give each track the indexes 0 to 5, so a stored 9 lies past the end. 200 is the one
  // basic upgrade, which makes 999 an unknown id.
  std::unique_ptr<UpgradeData> m_upgrades = testing::MakeUpgrades({{100, 6}, {101, 6}}, {200});
  testing_support::TempDir m_dir;
  const fs::path& m_folder = m_dir.Path();
  int m_saves = 0;
  std::unique_ptr<engine::Scene> m_scene;
  Witness* m_witness = nullptr;
};

TEST_F(GameStateManagerTest, TheFirstFrameAnnouncesTheRecordThenEachEquippedItem) {
  GameState played = Fresh();
  played.m_hardCurrency = 500;
  played.UnlockItem(7);
  played.UnlockItem(11);
  played.EquipItem(7, *m_shop);
  played.EquipItem(11, *m_shop);

  const struct {
    const char* name;
    bool saveExists;
    GameState expected;
    int savesAtCreation;
    std::vector<std::string> firstFrame;
  } cases[] = {
      {"first start", false, Fresh(), 1, {"loaded 0 @1", "equipped 0 @1", "equipped 10 @1"}},
      {"a save on disk", true, played, 0, {"loaded 500 @0", "equipped 7 @0", "equipped 11 @0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The save of the case before would otherwise be found, and a first start would not be one.
    fs::remove(SaveSystem::GetSavePath());
    if (c.saveExists) Prepare(c.expected);
    m_saves = 0;
    Start();
    EXPECT_TRUE(GameStateManager::IsReady());
    EXPECT_EQ(GameStateManager::GameState(), c.expected);
    // Checked before any frame has run: a first start writes the new record at once, while a save
    // that fits the catalogue is read without being written back.
    EXPECT_EQ(m_saves, c.savesAtCreation);
    EXPECT_EQ(SaveSystem::Load(false), c.expected);
    EXPECT_TRUE(m_witness->journal.empty()) << "nothing is announced before the first frame";

    m_scene->Frame();
    EXPECT_EQ(TakeJournal(), c.firstFrame);
    m_scene->Frame();
    EXPECT_TRUE(m_witness->journal.empty()) << "announced once only";
    m_scene.reset();
  }
}

TEST_F(GameStateManagerTest, AnUnreadableFileIsMovedAsideAndANewSaveIsWritten) {
  // A save followed by junk, or by a second document, reads in neither form: set aside all the same.
  const std::string save = "<GameState><hardCurrency>5</hardCurrency></GameState>";
  for (const std::string& unreadable : {std::string("not a save"), std::string("\x1f\x8b broken gzip"), std::string(),
                                        save + "junk", save + "<?xml version=\"1.0\"?>" + save}) {
    SCOPED_TRACE(::testing::PrintToString(unreadable));
    // Clears what the previous case moved aside, so that exactly one such file can be expected
    // below. The final dot in the prefix keeps the save itself, "config.yox", out of the match.
    for (const fs::path& aside : FilesStartingWith("config.yox.")) fs::remove(aside);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the manager looks for them.
    std::ofstream(SaveSystem::GetSavePath(), std::ios::binary) << unreadable;
    m_saves = 0;
    engine::LogCapture capture;
    Start();

    const std::vector<fs::path> asides = FilesStartingWith("config.yox.unreadable-");
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(Read(asides[0]), unreadable) << "kept as it was";
    const std::vector<std::string> errors = capture.Messages(engine::LogChannel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(asides[0].string()), std::string::npos) << errors[0];
    EXPECT_EQ(m_saves, 1);
    EXPECT_EQ(SaveSystem::Load(false), Fresh());
    EXPECT_EQ(GameStateManager::GameState(), Fresh());

    m_scene->Frame();
    EXPECT_EQ(TakeJournal().front(), "loaded 0 @1");
    m_scene.reset();
  }
}

TEST_F(GameStateManagerTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverWrittenOver) {
  // A folder whose path leaves room for "config.yox.tmp" but not for the longer name of the file
  // moved aside: the move fails (the name is too long) while a save would still succeed.
  const std::size_t pathMax = 4096;  // Linux, counting the final NUL
  fs::path folder = m_folder;
  // With "/config.yox.tmp" at 15 characters this is 4096 - 1 - 15 - 8 = 4072. The temporary file
  // then ends at 4087 of 4095 usable characters, while "/config.yox.unreadable-" alone adds 23 and
  // reaches 4095 before anything that follows the dash.
  const std::size_t wanted = pathMax - 1 - std::string("/config.yox.tmp").size() - 8;
  // Each turn adds a separator and a name of at most 200 characters, below the 255 that Linux
  // allows for one name. The path ends at 4072 characters, or one short of it when exactly one
  // character would remain for the next name.
  while (folder.string().size() + 1 < wanted) {
    const std::size_t room = wanted - folder.string().size() - 1;
    folder /= std::string(std::min<std::size_t>(room, 200), 'd');
  }
  fs::create_directories(folder);
  engine::AppInfo::SetPersistentDataPath(folder);
  std::ofstream(SaveSystem::GetSavePath(), std::ios::binary) << "the only copy of a damaged save";
  m_saves = 0;

  engine::LogCapture capture;
  GameStateManager& manager = Start();
  EXPECT_FALSE(capture.Messages(engine::LogChannel::ERROR).empty());
  EXPECT_EQ(GameStateManager::GameState(), Fresh()) << "play goes on with a new record";

  // Both a new balance and an upgrade normally cause a write. Here neither may, since the damaged
  // file still sits under the save's own name.
  CurrencyManager::OnCurrencyChanged.Raise(300);
  manager.IncreaseUpgradelevel(100);
  EXPECT_EQ(m_saves, 0);
  EXPECT_EQ(Read(SaveSystem::GetSavePath()), "the only copy of a damaged save");
}

TEST_F(GameStateManagerTest, ALoadedSaveIsRewrittenOnlyWhenTheCatalogueChangedIt) {
  GameState outOfTune = Fresh();
  outOfTune.m_upgradeIds = {{100, 9}};  // a step past the track's last, and no record of track 101
  outOfTune.m_basicUpgradeIds.reset();
  (*outOfTune.m_equipmentIds)[0].m_value = 99;  // no longer in the shop
  // The expectation is computed with the record's own reconciliation, so this test shows that the
  // manager applies and stores the result, not what the reconciliation should yield.
  GameState reconciled = outOfTune;
  reconciled.ReconcileWithCatalogue(*m_shop, *m_upgrades);
  // Were the two equal, the second case would expect a write for a record that nothing had
  // changed.
  ASSERT_NE(reconciled, outOfTune);

  const struct {
    const char* name;
    GameState stored;
    GameState expected;
    int saves;
  } cases[] = {
      {"in tune", Fresh(), Fresh(), 0},
      {"out of tune", outOfTune, reconciled, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.stored);
    Start();
    EXPECT_EQ(m_saves, c.saves);
    EXPECT_EQ(SaveSystem::Load(false), c.expected);
    EXPECT_EQ(GameStateManager::GameState(), c.expected);
    m_scene.reset();
  }
}

TEST_F(GameStateManagerTest, TheBalanceIsSavedOnlyWhenItChanges) {
  const struct {
    std::int32_t announced;
    // The stored balance is 100, so announcing 100 writes nothing. Zero is a balance like any
    // other and is saved.
    int saves;
  } cases[] = {{100, 0}, {250, 1}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.announced);
    GameState stored = Fresh();
    stored.m_hardCurrency = 100;
    Prepare(stored);
    Start();
    CurrencyManager::OnCurrencyChanged.Raise(c.announced);
    EXPECT_EQ(m_saves, c.saves);
    EXPECT_EQ(GameStateManager::GameState().m_hardCurrency, c.announced);
    EXPECT_EQ(SaveSystem::Load(false).m_hardCurrency, c.announced);
    m_scene.reset();
  }
}

TEST_F(GameStateManagerTest, ANewBestScoreIsStoredAsAWholeNumber) {
  const struct {
    float finalScore;
    float storedBest;
    int saves;
  } cases[] = {
      {1234.7f, 1234.0f, 1},  // truncated, not rounded
      {1000.0f, 1000.0f, 0},  // equal to the best: no new best
      {999.0f, 1000.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finalScore);
    GameState stored = Fresh();
    stored.m_bestScore = 1000.0f;
    Prepare(stored);
    Start();
    SessionData run;
    run.m_currentScore = c.finalScore;
    // The run reports the same best score as the stored record, so the cases hold whichever of the
    // two the manager compares with.
    run.m_bestScore = 1000.0f;
    GameManager::OnBroadcastedGameOverData.Raise(run);
    EXPECT_EQ(m_saves, c.saves);
    EXPECT_EQ(SaveSystem::Load(false).m_bestScore, c.storedBest);
    m_scene.reset();
  }
}

TEST_F(GameStateManagerTest, UnlockingKeepsTheWholeListAscending) {
  Start();
  // Start has already written the new save, which must not count towards the steps.
  m_saves = 0;
  // The steps share one manager, so lists and save counts are running totals. Buying 7, then 3,
  // then 5 makes each later item land in front of an earlier one, which merely appending would get
  // wrong.
  const struct {
    std::int32_t bought;
    std::vector<std::int32_t> unlocks;
    int saves;
  } steps[] = {
      {7, {0, 7, 10}, 1},
      {3, {0, 3, 7, 10}, 2},
      {5, {0, 3, 5, 7, 10}, 3},
      {5, {0, 3, 5, 7, 10}, 3},  // owned already: nothing, and nothing written
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.bought);
    CurrencyManager::OnItemBought.Raise(step.bought);
    EXPECT_EQ(m_saves, step.saves);
    EXPECT_EQ(SaveSystem::Load(false).m_customizationUnlockList, step.unlocks);
  }
}

TEST_F(GameStateManagerTest, AShopTapEquipsOnlyAnOwnedItemAndSavesBeforeAnnouncing) {
  Start();
  m_scene->Frame();
  // Drops the announcements of the first frame, leaving the journal to the taps.
  TakeJournal();
  m_saves = 0;
  // Reads the weapon from disk on each call, so the checks see what was stored and not just what
  // the manager holds in memory.
  auto weapon = [] { return (*SaveSystem::Load(false).m_equipmentIds)[0].m_value; };

  // A locked item: the purchase failed (or was never tried), so nothing changes.
  BuyableObjectButton::OnClicked.Raise(7);
  EXPECT_EQ(m_saves, 0);
  EXPECT_EQ(weapon(), 0);
  EXPECT_TRUE(TakeJournal().empty());

  // A purchase, with the currency manager hearing the tap first: balance, unlock, equipment.
  CurrencyManager::OnCurrencyChanged.Raise(400);
  CurrencyManager::OnItemBought.Raise(7);
  BuyableObjectButton::OnClicked.Raise(7);
  // One write each for the balance (0 to 400), the unlock and the equipment. The "@3" below shows
  // that the third was finished before the item was announced.
  EXPECT_EQ(m_saves, 3);
  EXPECT_EQ(weapon(), 7);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"equipped 7 @3"});

  // An owned item, equipped again: one write; the other category keeps its item.
  BuyableObjectButton::OnClicked.Raise(0);
  EXPECT_EQ(m_saves, 4);
  EXPECT_EQ(weapon(), 0);
  EXPECT_EQ((*SaveSystem::Load(false).m_equipmentIds)[1].m_value, 10);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"equipped 0 @4"});
}

// The steps build on each other: the amount goes 0, 3, 2, 3, because IncreaseLifeUpgrade replaces
// the stored amount while IncreaseBasicUpgradeAmount adds one to it. No frame is run, so the
// announcements of the loaded record do not mix with those of the upgrades.
TEST_F(GameStateManagerTest, UpgradesAreSavedThenAnnouncedThenSounded) {
  GameStateManager& manager = Start();
  m_saves = 0;
  const struct {
    const char* name;
    void (*act)(GameStateManager&);
    int step;
    int amount;
    std::vector<std::string> journal;
  } steps[] = {
      {"a bought step", [](GameStateManager&) { CurrencyManager::OnUpgradeBought.Raise(100); }, 1, 0,
       {"upgrade 100 @1", "sfx @1"}},
      {"life set to 3", [](GameStateManager& m) { m.IncreaseLifeUpgrade(200, 3); }, 1, 3, {"basic 200 @2", "sfx @2"}},
      {"life set to 2, not added", [](GameStateManager& m) { m.IncreaseLifeUpgrade(200, 2); }, 1, 2,
       {"basic 200 @3", "sfx @3"}},
      {"one more", [](GameStateManager& m) { m.IncreaseBasicUpgradeAmount(200); }, 1, 3, {"basic 200 @4", "sfx @4"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(manager);
    const GameState saved = SaveSystem::Load(false);
    EXPECT_EQ(saved.GetUpgradeIndex(100), step.step);
    EXPECT_EQ(saved.GetBasicUpgradeIndex(200), step.amount);
    EXPECT_EQ(TakeJournal(), step.journal);
  }
}

TEST_F(GameStateManagerTest, ABasicUpgradeCountsAsBoughtAboveZero) {
  GameStateManager& manager = Start();
  const struct {
    std::int32_t id;
    std::int32_t amount;  // set first, when the catalogue has the id
    bool bought;
  } cases[] = {{200, 0, false}, {200, 1, true}, {999, 5, false}};  // 999: no record at all
  for (const auto& c : cases) {
    // For 999 the call leaves no record behind, so the amount of 5 is not kept and the upgrade
    // still counts as not bought.
    manager.IncreaseLifeUpgrade(c.id, c.amount);
    EXPECT_EQ(manager.HasBasicUpgradesBought(c.id), c.bought) << c.id << " " << c.amount;
  }
}

TEST_F(GameStateManagerTest, AFailedSaveIsLoggedAndCountedAndTheGameGoesOn) {
  GameStateManager& manager = Start();
  const std::string before = Read(SaveSystem::GetSavePath());
  // Stands in for a failing disk: like the system's write call, the writer reports an error with
  // -1.
  engine::AtomicFile::SetWriter([](int, const char*, std::size_t) -> long { return -1; });
  engine::LogCapture capture;
  EXPECT_NO_THROW(CurrencyManager::OnCurrencyChanged.Raise(50));
  const std::vector<std::string> errors = capture.Messages(engine::LogChannel::ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("SaveSystem: ", 0), 0u) << "one module name, not two: " << errors[0];
  EXPECT_NE(errors[0].find("tries again at the next change"), std::string::npos) << errors[0];
  EXPECT_EQ(manager.SaveFailures(), 1);
  EXPECT_EQ(GameStateManager::GameState().m_hardCurrency, 50);
  // The failed write leaves the previous save byte for byte as it was, while the new balance lives
  // on in memory.
  EXPECT_EQ(Read(SaveSystem::GetSavePath()), before);

  engine::AtomicFile::ResetWriter();
  // Buying an item changes only the unlock list, yet the whole record is written, so the balance
  // of 50 reaches the disk with it.
  CurrencyManager::OnItemBought.Raise(3);
  const GameState saved = SaveSystem::Load(false);
  EXPECT_EQ(saved.m_hardCurrency, 50) << "the next write carries the change that failed";
  EXPECT_TRUE(saved.IsItemUnlocked(3));
}

TEST_F(GameStateManagerTest, ASecondManagerLeavesAndATornDownSceneLeavesNoListener) {
  m_scene = std::make_unique<engine::Scene>();
  GameStateManager& first = AddManager("First");
  // A Ref turns false once its object is destroyed, so it can be tested after the second manager
  // has gone, when a plain pointer would dangle.
  const engine::Ref<engine::SceneObject> second = &AddManager("Second").GetObject();
  m_witness = &m_scene->CreateObject("Witness").AddComponent<Witness>(m_saves);
  m_scene->Load();
  m_scene->Frame();
  EXPECT_EQ(GameStateManager::instance, &first);
  EXPECT_FALSE(second) << "its object is destroyed";
  EXPECT_EQ(m_saves, 1) << "only the first one made the new save";
  // Two active managers would have announced everything twice; the single set of entries shows
  // that the second one stayed silent.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"loaded 0 @1", "equipped 0 @1", "equipped 10 @1"}));

  m_scene.reset();
  EXPECT_FALSE(GameStateManager::IsReady());
  // These events are static and outlive the scene, so a listener left behind would be called on a
  // destroyed manager by the next test. The counts are added up because a sum of zero needs each
  // of them to be zero.
  EXPECT_EQ(CurrencyManager::OnUpgradeBought.ListenerCount() + GameManager::OnBroadcastedGameOverData.ListenerCount() +
                CurrencyManager::OnCurrencyChanged.ListenerCount() + CurrencyManager::OnItemBought.ListenerCount() +
                BuyableObjectButton::OnClicked.ListenerCount(),
            0u);
}

}  // namespace
}  // namespace game
