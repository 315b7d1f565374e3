/*
 * Exercises the progress record in memory against small hand-built catalogues: what a new save
 * holds, how equipping, unlocking and upgrading change it, and how a loaded record is fitted to
 * the catalogue. The base fixture hands over a record that SetNewSave has already filled; the
 * reconcile fixture adds an untouched copy, used as the expected result or to restore the record
 * between table rows. Most reconcile tests spoil one part of the record, start a log capture,
 * reconcile, and then compare the returned flag, the record and the logged lines. The returned
 * flag must be true exactly when the record changed.
 */
#include "game/progression/GameState.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Log.h"
#include "tests/game/progression/CatalogueBuilder.h"

namespace game {
namespace {

using testing::MakeShop;
using testing::MakeUpgrades;
using Equipment = std::vector<GameState::EquipmentId>;
using Upgrades = std::vector<GameState::UpgradeId>;
using BasicUpgrades = std::vector<GameState::BasicUpgradeId>;
using Ids = std::vector<std::int32_t>;

// Builds its catalogues and record anew for each test, so a test may change them freely. In the
// shop lists a pair is an item id and its price, and price 0 makes an item free: "Weapons" offers
// 4 for nothing and 7 for 100.
class GameStateTest : public ::testing::Test {
protected:
  // Free ids are not ascending on purpose; "Hats" has two free items and "Boots" none.
  std::unique_ptr<ShopData> m_shop = MakeShop({{"Weapons", {{7, 100}, {4, 0}}},
                                               {"Cloaks", {{2, 0}, {9, 50}}},
                                               {"Hats", {{12, 0}, {11, 0}, {13, 80}}},
                                               {"Boots", {{20, 30}}}});
  // A pair is a track id and its number of steps, so track 101 has the valid steps 0 to 2; the
  // second list holds the basic upgrade ids. Listing 101 before 100 lets a test tell catalogue
  // order from ascending order.
  std::unique_ptr<UpgradeData> m_upgrades = MakeUpgrades({{101, 3}, {100, 6}}, {200});
  GameState m_state;

  void SetUp() override { m_state.SetNewSave(*m_shop, *m_upgrades); }
};

TEST_F(GameStateTest, ANewSaveHoldsTheFreeItemsAndStartingStepsInCatalogueOrder) {
  m_state.m_hardCurrency = 55;
  m_state.SetNewSave(*m_shop, *m_upgrades);  // resets whatever was there
  EXPECT_EQ(m_state.m_hardCurrency, 0);
  EXPECT_EQ(m_state.m_bestScore, 0.0f);
  // Free ids stand in shop order: 4, then 2, then 12 and 11. The list thus starts unsorted, which
  // the unlocking and reconcile tests rely on.
  EXPECT_EQ(m_state.m_customizationUnlockList, (Ids{4, 2, 12, 11}));
  // Each free item gets its own record, so "Hats" has two and "Boots", without a free item, has
  // none.
  EXPECT_EQ(m_state.m_equipmentIds, (Equipment{{"Weapons", 4}, {"Cloaks", 2}, {"Hats", 12}, {"Hats", 11}}));
  EXPECT_EQ(m_state.m_upgradeIds, (Upgrades{{101, 0}, {100, 0}}));
  EXPECT_EQ(m_state.m_basicUpgradeIds, (BasicUpgrades{{200, 0}}));
}

TEST_F(GameStateTest, ANewlyConstructedRecordHasNoListsAndAnswersSafely) {
  GameState fresh;
  // The lists are optionals, and these tests look at whether they hold a value, not whether they
  // are empty.
  EXPECT_FALSE(fresh.m_customizationUnlockList || fresh.m_equipmentIds || fresh.m_upgradeIds ||
               fresh.m_basicUpgradeIds);
  EXPECT_FALSE(fresh.IsItemUnlocked(4));
  EXPECT_FALSE(fresh.IsItemEquipped(4));
  // -1 marks an id without a record, which keeps it apart from a real record at step 0.
  EXPECT_EQ(fresh.GetUpgradeIndex(100), -1);
  EXPECT_EQ(fresh.GetBasicUpgradeIndex(200), -1);
  // With no list to work on, these calls must neither fail nor create one; the comparison with a
  // default record below checks that.
  fresh.EquipItem(4, *m_shop);
  fresh.IncreaseUpgradeStep(*m_upgrades, 100);
  fresh.IncreaseBasicUpgradeAmount(*m_upgrades, 200);
  EXPECT_EQ(fresh, GameState{});
}

TEST_F(GameStateTest, EquippingReplacesTheFirstRecordOfTheItemsCategoryOnly) {
  // The shop supplies the item's category, and the record with that name is overwritten in place.
  // Items 7 and 13 are not in the unlock list and are equipped all the same, so checking ownership
  // is up to the caller.
  m_state.EquipItem(7, *m_shop);
  m_state.EquipItem(13, *m_shop);  // "Hats" holds two records: only the first changes
  m_state.EquipItem(20, *m_shop);  // "Boots" has no record: nothing changes
  m_state.EquipItem(99, *m_shop);  // in no category
  EXPECT_EQ(m_state.m_equipmentIds, (Equipment{{"Weapons", 7}, {"Cloaks", 2}, {"Hats", 13}, {"Hats", 11}}));
  EXPECT_TRUE(m_state.IsItemEquipped(7));
  // Item 11 sits in the second "Hats" record, so the lookup has to go through all records and not
  // stop at the first one of a category.
  EXPECT_TRUE(m_state.IsItemEquipped(11));
  EXPECT_FALSE(m_state.IsItemEquipped(4));
  EXPECT_FALSE(m_state.IsItemEquipped(20));
}

TEST_F(GameStateTest, ACatalogueWithoutFreeItemsMakesASaveWithNothingToEquip) {
  const auto shop = MakeShop({{"Boots", {{20, 30}, {21, 40}}}});
  m_state.SetNewSave(*shop, *m_upgrades);
  // An optional without a value is unequal to an empty vector, so these checks demand lists that
  // are present but hold nothing.
  EXPECT_EQ(m_state.m_customizationUnlockList, Ids{});
  EXPECT_EQ(m_state.m_equipmentIds, Equipment{});
  m_state.EquipItem(20, *shop);
  EXPECT_EQ(m_state.m_equipmentIds, Equipment{});
}

TEST_F(GameStateTest, UnlockingKeepsTheWholeListAscendingAndIgnoresOwnedIds) {
  struct Step {
    int id;
    bool unlocks;
    Ids expected;
  };
  // The rows run in order on one record, each starting from the list the previous row left. The
  // first begins with {4, 2, 12, 11}, and unlocking 7 must give {2, 4, 7, 11, 12}: the whole list
  // is sorted, not just the new id put in place. The result is true only when the id was added,
  // hence false for the second 5 and for 12.
  const Step steps[] = {
      {7, true, {2, 4, 7, 11, 12}},
      {3, true, {2, 3, 4, 7, 11, 12}},
      {5, true, {2, 3, 4, 5, 7, 11, 12}},
      {5, false, {2, 3, 4, 5, 7, 11, 12}},
      {12, false, {2, 3, 4, 5, 7, 11, 12}},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(m_state.UnlockItem(step.id), step.unlocks) << "unlocking " << step.id;
    EXPECT_EQ(m_state.m_customizationUnlockList, step.expected) << "after unlocking " << step.id;
  }
  EXPECT_TRUE(m_state.IsItemUnlocked(3));
  EXPECT_FALSE(m_state.IsItemUnlocked(9));
}

TEST_F(GameStateTest, RaisingUpgradesTouchesOnlyIdsTheCatalogueLists) {
  m_state.m_upgradeIds->push_back({555, 2});  // a track the catalogue no longer lists
  m_state.m_basicUpgradeIds->push_back({666, 1});

  // Two calls take track 100 from step 0 to 2. Ids 555 and 666 do have records, but the catalogue
  // lists neither, so they stay at 2 and 1 and can still be read.
  m_state.IncreaseUpgradeStep(*m_upgrades, 100);
  m_state.IncreaseUpgradeStep(*m_upgrades, 100);
  m_state.IncreaseUpgradeStep(*m_upgrades, 555);
  m_state.IncreaseBasicUpgradeAmount(*m_upgrades, 200);
  m_state.IncreaseBasicUpgradeAmount(*m_upgrades, 666);
  EXPECT_EQ(m_state.GetUpgradeIndex(100), 2);
  EXPECT_EQ(m_state.GetUpgradeIndex(101), 0);
  EXPECT_EQ(m_state.GetUpgradeIndex(555), 2);
  EXPECT_EQ(m_state.GetUpgradeIndex(102), -1);
  EXPECT_EQ(m_state.GetBasicUpgradeIndex(200), 1);
  EXPECT_EQ(m_state.GetBasicUpgradeIndex(666), 1);
  EXPECT_EQ(m_state.GetBasicUpgradeIndex(201), -1);
}

TEST_F(GameStateTest, SettingABasicUpgradeAmountAssignsItAndRaisingStopsAtTheTopOfTheRange) {
  // The optional last argument is the new amount, not an increment: 5 and then 2 leaves 2, not 7.
  // Without it the amount goes up by one.
  m_state.IncreaseBasicUpgradeAmount(*m_upgrades, 200, 5);
  m_state.IncreaseBasicUpgradeAmount(*m_upgrades, 200, 2);
  EXPECT_EQ(m_state.GetBasicUpgradeIndex(200), 2);

  constexpr int TOP = std::numeric_limits<std::int32_t>::max();
  m_state.IncreaseBasicUpgradeAmount(*m_upgrades, 200, TOP);
  // One more than the largest 32-bit value would overflow, so the raise has to leave the amount
  // where it is.
  m_state.IncreaseBasicUpgradeAmount(*m_upgrades, 200);
  EXPECT_EQ(m_state.GetBasicUpgradeIndex(200), TOP);
}

// ---- fitting a loaded save to the catalogue of this version ----

class GameStateReconcileTest : public GameStateTest {
protected:
  GameState m_matching;  // a save made with this very catalogue
  void SetUp() override {
    // Must come first: it fills the record that is copied next.
    GameStateTest::SetUp();
    m_matching = m_state;
  }
};

TEST_F(GameStateReconcileTest, ASaveMadeWithThisCatalogueIsLeftAsItIs) {
  engine::LogCapture capture;
  EXPECT_FALSE(m_state.ReconcileWithCatalogue(*m_shop, *m_upgrades));
  // The unlock list is still {4, 2, 12, 11} here, so equality also shows that reconciling does not
  // sort a list it has nothing to add to.
  EXPECT_EQ(m_state, m_matching);
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(GameStateReconcileTest, EntriesAddedToTheCatalogueGainRecordsAtTheirStart) {
  m_state.m_upgradeIds = Upgrades{{100, 3}};
  m_state.m_basicUpgradeIds.reset();  // a save from before basic upgrades existed
  engine::LogCapture capture;
  EXPECT_TRUE(m_state.ReconcileWithCatalogue(*m_shop, *m_upgrades));
  // The stored record keeps its place and step, and the missing track is appended, although the
  // catalogue lists 101 first.
  EXPECT_EQ(m_state.m_upgradeIds, (Upgrades{{100, 3}, {101, 0}}));
  EXPECT_EQ(m_state.m_basicUpgradeIds, (BasicUpgrades{{200, 0}}));
  EXPECT_TRUE(capture.Contains(engine::LogChannel::INFO, "GameState: added upgrade track 101 at step 0"));
  EXPECT_TRUE(capture.Contains(engine::LogChannel::INFO, "GameState: added basic upgrade 200 at amount 0"));
}

TEST_F(GameStateReconcileTest, AStepOutsideItsTrackIsClampedAndLogged) {
  struct Case {
    int stored;
    int expected;
  };
  // Steps run from 0 to the step count minus one. On the three-step track 101 a stored 3 or the
  // largest integer becomes 2, and -1 becomes 0. The row {2, 2} is the top valid step, which must
  // pass unchanged and unlogged, as must step 5 of track 100.
  for (const Case c : {Case{3, 2}, Case{std::numeric_limits<std::int32_t>::max(), 2}, Case{-1, 0}, Case{2, 2}}) {
    m_state.m_upgradeIds = Upgrades{{101, c.stored}, {100, 5}};  // track 101 has 3 steps, 100 has 6
    engine::LogCapture capture;
    EXPECT_EQ(m_state.ReconcileWithCatalogue(*m_shop, *m_upgrades), c.stored != c.expected);
    EXPECT_EQ(m_state.m_upgradeIds, (Upgrades{{101, c.expected}, {100, 5}})) << "stored " << c.stored;
    EXPECT_EQ(capture.Messages(engine::LogChannel::ERROR).size(), c.stored != c.expected ? 1u : 0u);
  }
}

TEST_F(GameStateReconcileTest, ALockedEquippedItemGivesWayToItsCategorysFreeItemAndOtherRecordsStay) {
  // Ownership decides, not presence in the shop: item 77 stays when unlocked and gives way to the
  // free item 4 when not. A replaced item logs one error, while a category that merely lacks a
  // record gains one at the end of the list without an error. "Boots" gains none, having no free
  // item to offer.
  const struct {
    const char* name;
    Equipment stored;
    Ids unlocked;
    Equipment expected;
    Ids expectedUnlocked;
    std::size_t errors;
  } cases[] = {
      // An owned item that left the shop keeps its record: the game announces none for it.
      {"owned, gone from the shop", {{"Weapons", 77}, {"Cloaks", 2}, {"Hats", 12}}, {2, 4, 12, 77},
       {{"Weapons", 77}, {"Cloaks", 2}, {"Hats", 12}}, {2, 4, 12, 77}, 0},
      {"locked, gone from the shop", {{"Weapons", 77}, {"Cloaks", 2}, {"Hats", 12}}, {2, 12},
       {{"Weapons", 4}, {"Cloaks", 2}, {"Hats", 12}}, {2, 4, 12}, 1},
      {"locked, still in the shop", {{"Weapons", 4}, {"Cloaks", 9}, {"Hats", 12}}, {4, 12},
       {{"Weapons", 4}, {"Cloaks", 2}, {"Hats", 12}}, {2, 4, 12}, 1},
      {"a category without a record", {{"Cloaks", 9}, {"Hats", 12}, {"Hats", 11}}, {2, 9, 11, 12},
       {{"Cloaks", 9}, {"Hats", 12}, {"Hats", 11}, {"Weapons", 4}}, {2, 4, 9, 11, 12}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_state.m_equipmentIds = c.stored;
    m_state.m_customizationUnlockList = c.unlocked;
    engine::LogCapture capture;
    EXPECT_EQ(m_state.ReconcileWithCatalogue(*m_shop, *m_upgrades), c.stored != c.expected);
    EXPECT_EQ(m_state.m_equipmentIds, c.expected);
    // A free item that is put on is also unlocked, and the list is ascending afterwards: {2, 12}
    // becomes {2, 4, 12}.
    EXPECT_EQ(m_state.m_customizationUnlockList, c.expectedUnlocked) << "ascending";
    EXPECT_EQ(capture.Messages(engine::LogChannel::ERROR).size(), c.errors);
  }
}

TEST_F(GameStateReconcileTest, ValuesNoUseCanHoldAreClampedAndLoggedAndTheRestIsKept) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  constexpr std::int32_t MAX_INT = std::numeric_limits<std::int32_t>::max();
  // Each row spoils at most one of the three values, so a changed row must log exactly one error.
  // A best score also has to be a whole number: 12.5 becomes 12, and NaN becomes 0.
  const struct {
    std::int32_t balance;
    float best;
    std::int32_t amount;
    std::int32_t expectedBalance;
    float expectedBest;
    std::int32_t expectedAmount;
  } cases[] = {
      {5, 10.0f, 3, 5, 10.0f, 3},
      {-1, 10.0f, 3, 0, 10.0f, 3},
      {5, std::numeric_limits<float>::quiet_NaN(), 3, 5, 0.0f, 3},
      {5, INF, 3, 5, GameState::MAX_BEST_SCORE, 3},
      {5, -INF, 3, 5, 0.0f, 3},
      {5, -4.0f, 3, 5, 0.0f, 3},
      {5, 3.0e9f, 3, 5, GameState::MAX_BEST_SCORE, 3},
      {5, 12.5f, 3, 5, 12.0f, 3},
      {5, 10.0f, MAX_INT, 5, 10.0f, GameState::MAX_BASIC_UPGRADE_AMOUNT},
      {5, 10.0f, 1000000, 5, 10.0f, GameState::MAX_BASIC_UPGRADE_AMOUNT},
      {5, 10.0f, -7, 5, 10.0f, 0},
  };
  for (const auto& c : cases) {
    m_state.m_hardCurrency = c.balance;
    m_state.m_bestScore = c.best;
    m_state.m_basicUpgradeIds = BasicUpgrades{{200, c.amount}};
    m_state.m_customizationUnlockList->push_back(9);  // bought: must stay
    GameState expected = m_state;
    expected.m_hardCurrency = c.expectedBalance;
    expected.m_bestScore = c.expectedBest;
    expected.m_basicUpgradeIds = BasicUpgrades{{200, c.expectedAmount}};
    // Worked out before the call, which alters the record. NaN is unequal to the expected 0, so
    // that row counts as a change too.
    const bool changes = !(expected == m_state);
    engine::LogCapture capture;
    EXPECT_EQ(m_state.ReconcileWithCatalogue(*m_shop, *m_upgrades), changes);
    EXPECT_EQ(m_state, expected) << c.balance << " " << c.best << " " << c.amount;
    EXPECT_EQ(capture.Messages(engine::LogChannel::ERROR).size(), changes ? 1u : 0u);
    // Drops the spoiled values and the extra id 9, so that rows do not build on each other.
    m_state = m_matching;
  }
}

// The clamp's log line names the exact values: the one read, the range and the one set, not forms
// rounded to fewer digits than the float holds.
TEST_F(GameStateReconcileTest, AClampedBestScoreIsLoggedWithItsExactValues) {
  // Floats just below 2147483648 are 128 apart, so 2147483520 is the largest one that still fits a
  // 32-bit signed integer. The first row is the very next float above it, and rounding to seven
  // digits would print both alike.
  const struct {
    float best;
    const char* line;
  } cases[] = {
      {2147483648.0f, "GameState: a best score of 2147483648 lies outside 0 to 2147483520; set to 2147483520"},
      {std::numeric_limits<float>::max(),
       "GameState: a best score of 3.4028235e+38 lies outside 0 to 2147483520; set to 2147483520"},
      {12.5f, "GameState: a best score of 12.5 lies outside 0 to 2147483520; set to 12"},
      {1e-45f, "GameState: a best score of 1e-45 lies outside 0 to 2147483520; set to 0"},
      {-0.1f, "GameState: a best score of -0.1 lies outside 0 to 2147483520; set to 0"},
  };
  for (const auto& c : cases) {
    m_state.m_bestScore = c.best;
    engine::LogCapture capture;
    m_state.ReconcileWithCatalogue(*m_shop, *m_upgrades);
    const std::vector<std::string> errors = capture.Messages(engine::LogChannel::ERROR);
    // Stops here on a wrong count, since reading the first entry of an empty vector is undefined.
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_EQ(errors[0], c.line);
    m_state = m_matching;
  }
}

TEST_F(GameStateReconcileTest, ARecordWithoutListsGainsOnlyWhatTheCatalogueNeeds) {
  GameState fresh;
  EXPECT_TRUE(fresh.ReconcileWithCatalogue(*m_shop, *m_upgrades));
  EXPECT_EQ(fresh.m_upgradeIds, (Upgrades{{101, 0}, {100, 0}}));
  EXPECT_EQ(fresh.m_basicUpgradeIds, (BasicUpgrades{{200, 0}}));
  // Unlike SetNewSave, which equips every free item, reconciling gives a category only its first
  // free one: "Hats" gets 12, and 11 is neither equipped nor unlocked.
  EXPECT_EQ(fresh.m_equipmentIds, (Equipment{{"Weapons", 4}, {"Cloaks", 2}, {"Hats", 12}}));
  EXPECT_EQ(fresh.m_customizationUnlockList, (Ids{2, 4, 12}));
}

}  // namespace
}  // namespace game
