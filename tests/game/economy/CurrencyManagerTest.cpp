/*
 * Tests the player's balance from end to end: loading it, spending it on items and upgrades, and
 * gaining it from runs and adverts. Start() writes a save file, builds a scene around it and loads
 * it; a test then raises the static events that buttons, adverts and the game flow raise, and
 * compares the journal, the balance in memory and the balance on disk. Loading already announces
 * the balance, so tests call Take() first to drop that line. The order in which the managers are
 * created matters, as both hear the same shop tap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/economy/AdsUtility.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/SaveSystem.h"
#include "game/ui/shop/BasicUpgradableObjectButton.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "game/ui/shop/UpgradableObjectButton.h"
#include "game/world/Enemy.h"
#include "support/TempDir.h"
#include "tests/game/economy/EconomyJournal.h"
#include "tests/game/progression/CatalogueBuilder.h"
#include "support/NamedClips.h"

using game::CurrencyManager;
using game::GameState;
using game::GameStateManager;
using Journal = std::vector<std::string>;

namespace {

constexpr int FREE_SWORD = 1;
constexpr int AXE = 7;          // costs 100
// Step 0 is where a new save stands, so the first purchase with a game state pays for step 1,
// which is 10. The entry for step 0 is charged only when there is no game state.
constexpr int RANGE_TRACK = 3;  // steps cost 0, 10, 20
constexpr int SHORT_TRACK = 4;  // a single step: already at its top
constexpr int HEART = 200;      // a basic upgrade

struct CurrencyManagerTest : ::testing::Test {
  testing_support::TempDir folder;
  std::unique_ptr<game::ShopData> shop =
      game::testing::MakeShop({{"Weapons", {{FREE_SWORD, 0}, {AXE, 100}, {8, 250}}}});
  std::unique_ptr<game::UpgradeData> upgrades = game::testing::MakeUpgrades({{RANGE_TRACK, 3}, {SHORT_TRACK, 1}}, {HEART});
  // Declared after the catalogues and so destroyed before them, since the managers in the scene
  // keep plain pointers to them.
  std::unique_ptr<engine::Scene> scene;
  // These four are borrowed from the current scene and are replaced by Start(). The flow and the
  // enemy are set only when withFlow is on.
  CurrencyManager* currency = nullptr;
  game::GameManager* flow = nullptr;
  engine::SceneObject* enemy = nullptr;
  game::testing::EconomyJournal* journal = nullptr;

  CurrencyManagerTest() { engine::AppInfo::SetPersistentDataPath(folder.Path()); }
  ~CurrencyManagerTest() override {
    // Tears the scene down while the redirected save path still holds; the members themselves are
    // destroyed only after this body.
    scene.reset();
    engine::AppInfo::ResetPersistentDataPath();
  }

  // The saved progress the game starts from: a new save holding this balance.
  GameState Saved(std::int32_t balance) const {
    // Returned by value, so a test can still change single records, such as a stored step or
    // amount, before handing the state to Start().
    GameState state;
    state.SetNewSave(*shop, *upgrades);
    state.m_hardCurrency = balance;
    return state;
  }
  struct Options {
    bool withStateManager = true;
    bool withFlow = false;  // the game flow, combo, score and one enemy worth enemyScore
    float enemyScore = 0.0f;
    const game::UpgradeData* currencyUpgrades = nullptr;  // the currency manager's own catalogue if set
  };
  // In the authored order: the currency manager hears a shop tap before the game state manager.
  void Start(const GameState& saved, const Options& options) {
    // The old scene goes before the new one is built. The events are static, so with two scenes
    // alive both currency managers would hear the same tap.
    scene.reset();
    // Has to be on disk before the scene loads, because the game state manager reads its progress
    // from there.
    game::SaveSystem::Save(saved, false);
    scene = std::make_unique<engine::Scene>();
    if (options.withFlow) {
      flow = &scene->CreateObject("GameManager").AddComponent<game::GameManager>();
      flow->m_mainMenuCanvas = &scene->CreateObject("MainMenuCanvas");
      flow->m_inGameCanvas = &scene->CreateObject("InGameCanvas");
      flow->m_gameOverCanvas = &scene->CreateObject("GameOverCanvas");
      scene->CreateObject("ComboManager").AddComponent<game::ComboManager>();
      auto& score = scene->CreateObject("ScoreManager").AddComponent<game::ScoreManager>();
      // One row with a multiplier of 1 keeps the sums plain: a run's score is the value of the
      // enemy struck.
      score.m_scoreTableArray = {{"x1", 1000, 1.0f, nullptr}};
    }
    currency = &scene->CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
    currency->m_customizationData = shop.get();
    currency->m_UpgradeData = options.currencyUpgrades ? options.currencyUpgrades : upgrades.get();
    if (options.withStateManager) {
      auto& state = scene->CreateObject("GameStateManager").AddComponent<GameStateManager>();
      state.m_shopData = shop.get();
      state.m_upgradeData = upgrades.get();
      state.m_maskSave = false;
    }
    if (options.withFlow) {
      enemy = &scene->CreateObject("Enemy");
      enemy->AddComponent<game::Enemy>();
      enemy->AddComponent<game::ScoreValue>().m_scoreValue = options.enemyScore;
    }
    journal = &scene->CreateObject("Screens").AddComponent<game::testing::EconomyJournal>();
    // Combo and score events are switched off, so the expected journals below hold currency events
    // only, even when those managers are in the scene.
    journal->hearCombo = false;
    journal->hearScore = false;
    journal->hearCurrency = true;
    // The journal was added before this, so it also hears the balance announced on loading.
    scene->Load();
    scene->Frame();
  }
  void Start(std::int32_t balance) { Start(Saved(balance), Options{}); }

  // Hands over the lines written so far and empties the journal, so that each check sees only the
  // events since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> lines = journal->journal;
    journal->Clear();
    return lines;
  }
  // Reads the file anew instead of asking the manager, which proves that a change was really
  // saved.
  static GameState OnDisk() { return game::SaveSystem::Load(false); }
};

TEST_F(CurrencyManagerTest, TheSavedBalanceIsTakenAndAnnouncedWhenTheGameLoads) {
  Start(250);
  EXPECT_EQ(Take(), (Journal{"OnCurrencyChanged(250)"}));
  EXPECT_EQ(currency->CurrentHardCurrencyAmount(), 250);
}

TEST_F(CurrencyManagerTest, AShopTapBuysALockedAffordableItemAndRefusesOrIgnoresTheRest) {
  // Having exactly the price is enough: 100 - 100 leaves 0. The refusal is announced only for a
  // locked item that the shop sells, here with 99 against 100; an owned or unknown id stays silent
  // and keeps its balance.
  const struct {
    const char* what;
    std::int32_t balance;
    int id;
    Journal heard;
    std::int32_t balanceAfter;
    bool ownedAfter;
  } cases[] = {
      {"exact price", 100, AXE, {"OnCurrencyChanged(0)", "OnAnyCurrencySpentSFX", "OnItemBought(7)"}, 0, true},
      {"more than enough", 250, AXE, {"OnCurrencyChanged(150)", "OnAnyCurrencySpentSFX", "OnItemBought(7)"}, 150, true},
      {"one short", 99, AXE, {"OnNotEnoughMoneyToBuy"}, 99, false},
      {"already owned", 500, FREE_SWORD, {}, 500, true},
      {"not in the shop", 500, 42, {}, 500, false},
  };
  for (const auto& c : cases) {
    // Each case gets a new save and scene, so an axe bought in one case is locked again in the
    // next.
    Start(c.balance);
    Take();
    game::BuyableObjectButton::OnClicked.Raise(c.id);
    EXPECT_EQ(Take(), c.heard) << c.what;
    EXPECT_EQ(currency->CurrentHardCurrencyAmount(), c.balanceAfter) << c.what;
    const GameState disk = OnDisk();
    EXPECT_EQ(disk.m_hardCurrency, c.balanceAfter) << c.what << ": the balance reaches the save file";
    EXPECT_EQ(disk.IsItemUnlocked(c.id), c.ownedAfter) << c.what;
    // The game state manager hears the same tap after the purchase, so a bought item is worn at once.
    EXPECT_EQ(disk.IsItemEquipped(c.id), c.ownedAfter) << c.what;
  }
}

TEST_F(CurrencyManagerTest, ASecondTapOnABoughtItemChargesNothing) {
  Start(300);
  game::BuyableObjectButton::OnClicked.Raise(AXE);
  Take();
  game::BuyableObjectButton::OnClicked.Raise(AXE);
  EXPECT_TRUE(Take().empty());
  // 300 - 100 leaves 200 after the first tap. A second charge would leave 100.
  EXPECT_EQ(currency->CurrentHardCurrencyAmount(), 200);
}

TEST_F(CurrencyManagerTest, UpgradeTapsPayEachNextStepUntilTheTracksLastStep) {
  const std::function<void()> buyRange = [] { game::UpgradableObjectButton::OnClicked.Raise(RANGE_TRACK); };
  // The rows share one running scene and must stay in this order. The balance goes 25, 15 after
  // step 1, still 15 after the refusal of step 2, then 20, 0 and 50. The last rows leave 50
  // untouched, so their silence isn't a lack of money. The figures shown with a video are all
  // zero, because no run was played.
  const struct {
    const char* what;
    std::function<void()> act;
    Journal heard;
    int stepAfter;
  } steps[] = {
      {"step 1 costs 10", buyRange, {"OnCurrencyChanged(15)", "OnAnyCurrencySpentSFX", "OnUpgradeBought(3)"}, 1},
      {"step 2 costs 20: refused", buyRange, {"OnNotEnoughMoneyToBuy"}, 1},
      {"a video pays 5", [] { game::AdsUtility::OnCurrencyGainedByAds.Raise(5); },
       {"OnCurrencyChanged(20)", "OnComputedCurrency(score 0, best 0, gained 0, computed 0)"}, 1},
      {"step 2 bought", buyRange, {"OnCurrencyChanged(0)", "OnAnyCurrencySpentSFX", "OnUpgradeBought(3)"}, 2},
      {"a video pays 50", [] { game::AdsUtility::OnCurrencyGainedByAds.Raise(50); },
       {"OnCurrencyChanged(50)", "OnComputedCurrency(score 0, best 0, gained 0, computed 0)"}, 2},
      {"past the last step: nothing", buyRange, {}, 2},
      {"a one-step track is at its top", [] { game::UpgradableObjectButton::OnClicked.Raise(SHORT_TRACK); }, {}, 2},
      {"no such track", [] { game::UpgradableObjectButton::OnClicked.Raise(99); }, {}, 2},
  };
  Start(25);
  Take();
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(Take(), s.heard) << s.what;
    EXPECT_EQ(GameStateManager::GameState().GetUpgradeIndex(RANGE_TRACK), s.stepAfter) << s.what;
  }
  EXPECT_EQ(currency->CurrentHardCurrencyAmount(), 50);
  EXPECT_EQ(OnDisk().m_hardCurrency, 50);
  EXPECT_EQ(OnDisk().GetUpgradeIndex(RANGE_TRACK), 2);
}

TEST_F(CurrencyManagerTest, ABasicUpgradeTapPaysItsPriceAndTheGameStateHoldsOneMore) {
  // Set before Start() so that the price is in place when the scene loads. With a balance of 40
  // the first tap leaves 10, and the second is refused.
  upgrades->m_basicUpgradeDataList[0]->m_price = 30;
  // The returned lambda captures the id, so the table below needs std::function and not a plain
  // function pointer.
  const auto buy = [](int id) { return [id] { game::BasicUpgradableObjectButton::OnClicked.Raise(id); }; };
  const struct {
    const char* what;
    std::function<void()> act;
    Journal heard;
    int amountAfter;
  } taps[] = {
      {"one more", buy(HEART), {"OnCurrencyChanged(10)", "OnAnyCurrencySpentSFX", "OnBasicUpgradeBought(200)"}, 1},
      {"10 left: refused", buy(HEART), {"OnNotEnoughMoneyToBuy"}, 1},
      {"not in the catalogue", buy(201), {}, 1},
      {"a track's id", buy(RANGE_TRACK), {}, 1},
  };
  Start(40);
  Take();
  for (const auto& t : taps) {
    t.act();
    EXPECT_EQ(Take(), t.heard) << t.what;
    EXPECT_EQ(GameStateManager::GameState().GetBasicUpgradeIndex(HEART), t.amountAfter) << t.what;
  }
  EXPECT_EQ(OnDisk().m_hardCurrency, 10);
  EXPECT_EQ(OnDisk().GetBasicUpgradeIndex(HEART), 1);
}

TEST_F(CurrencyManagerTest, ABasicUpgradeTheGameStateCannotHoldOneMoreOfIsNotSold) {
  // The currency manager's catalogue sells an entry that the game state has no record for.
  auto wider = game::testing::MakeUpgrades({}, {HEART, 201});
  // In the first row the amount belongs to the heart's record, as 201 has none. In the other two
  // the record exists but can't take one more, the last because the amount is already past the
  // permitted maximum.
  const struct {
    const char* what;
    int id;
    std::int32_t heldBefore;
  } cases[] = {
      {"no record", 201, 0},
      {"at the top of the amount's range", HEART, GameState::MAX_BASIC_UPGRADE_AMOUNT},
      {"beyond it, in a hand-edited save", HEART, std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& c : cases) {
    GameState saved = Saved(500);
    (*saved.m_basicUpgradeIds)[0].m_amount = c.heldBefore;
    Start(saved, {.currencyUpgrades = wider.get()});
    Take();
    game::BasicUpgradableObjectButton::OnClicked.Raise(c.id);
    // Silence is expected and not the refusal event, since money isn't what is lacking. The
    // balance on disk shows that nothing was charged for an upgrade that couldn't be recorded.
    EXPECT_EQ(Take(), Journal{}) << c.what;
    EXPECT_EQ(OnDisk().m_hardCurrency, 500) << c.what;
  }
}

TEST_F(CurrencyManagerTest, AStoredStepOutsideTheCurrencyManagersTrackSellsNothing) {
  // The currency manager was authored with shorter tracks than the save's: step 2 lies past them.
  for (const int shortSteps : {1, 2}) {
    auto shorter = game::testing::MakeUpgrades({{RANGE_TRACK, shortSteps}}, {});
    GameState saved = Saved(1000);
    (*saved.m_upgradeIds)[0].m_step = 2;
    Start(saved, {.currencyUpgrades = shorter.get()});
    Take();
    game::UpgradableObjectButton::OnClicked.Raise(RANGE_TRACK);
    EXPECT_TRUE(Take().empty()) << shortSteps << " steps";
    EXPECT_EQ(currency->CurrentHardCurrencyAmount(), 1000);
    // The game state uses its own catalogue with three steps, where 2 is a valid position and
    // stays as it was.
    EXPECT_EQ(GameStateManager::GameState().GetUpgradeIndex(RANGE_TRACK), 2);
    scene.reset();  // before the catalogue it points at goes
  }
}

TEST_F(CurrencyManagerTest, WithoutAGameStateATrackCountsAsNeverBoughtAndCostsItsFirstEntry) {
  // The first entry normally costs 0. A price of 5 makes the purchase visible in the balance: 12 -
  // 5 = 7.
  upgrades->m_upgradeDataList[0]->m_upgradeStateList[0].m_price = 5;
  Start(Saved(0), {.withStateManager = false});
  EXPECT_TRUE(Take().empty()) << "no loaded state, no balance to announce";
  // Even the free item counts as locked, because there is no game state to say otherwise.
  EXPECT_FALSE(currency->IsUnlocked(FREE_SWORD));
  game::AdsUtility::OnCurrencyGainedByAds.Raise(12);
  Take();
  game::UpgradableObjectButton::OnClicked.Raise(RANGE_TRACK);
  EXPECT_EQ(Take(), (Journal{"OnCurrencyChanged(7)", "OnAnyCurrencySpentSFX", "OnUpgradeBought(3)"}));
}

TEST_F(CurrencyManagerTest, AFinishedRunPaysItsComputedCurrencyAndAVideoPaysItOnceMore) {
  const struct {
    float enemyScore;  // one ordinary kill at x1; 0: no kill
    int frames;        // of play, 1/60 s each
    std::int32_t computed;
  } runs[] = {
      {120.0f, 630, 175},  // 10.5 s: 120 + 55 (55.125 truncated)
      {0.0f, 60, 0},       // 1 s: 0 + 0, still announced
  };
  for (const auto& run : runs) {
    Start(Saved(40), {.withFlow = true, .enemyScore = run.enemyScore});
    Take();
    flow->StartGame();
    if (run.enemyScore > 0.0f) {
      enemy->SetActive(true);  // walks in; the title screen had sent it back to its pool
      game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(*enemy, false);
    }
    // 630 frames of 1/60 s make 10.5 s of play, and the time played adds to the currency, so
    // changing the frame count changes the expected 55.
    for (int frame = 0; frame < run.frames; ++frame) scene->Frame();
    // Ends the run through the game flow, the way the game does, and so covers the whole path from
    // the player's death to the payout and the save.
    game::TimingPlayer::OnPlayerKilled.Raise();

    const std::string figures = "OnComputedCurrency(score " + game::testing::Num(run.enemyScore) + ", best 0, gained " +
                                std::to_string(static_cast<int>(run.enemyScore)) + ", computed " +
                                std::to_string(run.computed) + ")";
    // The balance is announced before the run's figures: 40 + 175 = 215 in the first run. The
    // second run earns nothing, yet both lines still appear, with the balance at 40.
    EXPECT_EQ(Take(), (Journal{"OnCurrencyChanged(" + std::to_string(40 + run.computed) + ")", figures}));
    EXPECT_EQ(OnDisk().m_hardCurrency, 40 + run.computed);

    // The 1 is the extra share and not the total: 175 is paid once more on top of the 215, which
    // makes 390. The figures are shown again unchanged.
    game::AdsUtility::OnAdMultiplierWatched.Raise(1);  // the default x2 advert
    EXPECT_EQ(Take(), (Journal{"OnCurrencyChanged(" + std::to_string(40 + 2 * run.computed) + ")", figures}));
    EXPECT_EQ(currency->CurrentHardCurrencyAmount(), 40 + 2 * run.computed);
    EXPECT_EQ(OnDisk().m_hardCurrency, 40 + 2 * run.computed);
  }
}

TEST_F(CurrencyManagerTest, ABalanceNearTheLimitStaysAtTheLimitInsteadOfOverflowing) {
  constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
  Start(MAX - 10);
  Take();
  // The sum would pass the limit by 90, so the balance stops at MAX. The purchase that follows
  // shows that MAX is the real balance and not just what is reported, as 100 comes off it exactly.
  game::AdsUtility::OnCurrencyGainedByAds.Raise(100);
  EXPECT_EQ(currency->CurrentHardCurrencyAmount(), MAX);
  game::BuyableObjectButton::OnClicked.Raise(AXE);
  EXPECT_EQ(currency->CurrentHardCurrencyAmount(), MAX - 100);
}

TEST_F(CurrencyManagerTest, ANegativeGainLeavesTheBalanceAtZeroAtMost) {
  // A loss larger than the balance stops at 0, as 10 - 100 does, while a smaller one is taken in
  // full: 10 - 3 = 7. The smallest 32-bit value checks the far end of the range.
  const struct {
    std::int32_t balance;
    std::int32_t gain;
    std::int32_t expected;
  } cases[] = {{10, -100, 0}, {0, std::numeric_limits<std::int32_t>::min(), 0}, {10, -10, 0}, {10, -3, 7}};
  for (const auto& c : cases) {
    Start(c.balance);
    game::AdsUtility::OnCurrencyGainedByAds.Raise(c.gain);
    EXPECT_EQ(currency->CurrentHardCurrencyAmount(), c.expected) << c.balance << " + " << c.gain;
  }
}

TEST_F(CurrencyManagerTest, MissingCataloguesAreReportedAndTheirTapsDoNothing) {
  // The capture has to exist before the scene loads, since that is when the missing references are
  // reported.
  engine::LogCapture log;
  // Built by hand, because Start() would hand over both catalogues.
  scene = std::make_unique<engine::Scene>();
  currency = &scene->CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
  scene->Load();
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR),
            (std::vector<std::string>{"The customization data reference is missing in the inspector !",
                                      "The upgrade data reference is missing in the inspector !"}));
  // A gain needs no catalogue and still arrives. It also gives the taps money to spend, so the
  // unchanged 500 shows that they sold nothing.
  game::AdsUtility::OnCurrencyGainedByAds.Raise(500);
  game::BuyableObjectButton::OnClicked.Raise(AXE);
  game::UpgradableObjectButton::OnClicked.Raise(RANGE_TRACK);
  EXPECT_EQ(currency->CurrentHardCurrencyAmount(), 500);
}

TEST_F(CurrencyManagerTest, ADisabledManagerHearsNothingAndATornDownSceneLeavesNoListener) {
  Start(300);
  currency->SetEnabled(false);
  // Taken after disabling, so a line caused by switching the manager off would not be counted
  // against the taps that follow.
  Take();
  game::BuyableObjectButton::OnClicked.Raise(AXE);
  game::UpgradableObjectButton::OnClicked.Raise(RANGE_TRACK);
  game::AdsUtility::OnCurrencyGainedByAds.Raise(10);
  game::GameManager::OnBroadcastedGameOverData.Raise(game::SessionData{});
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(currency->CurrentHardCurrencyAmount(), 300);
  // The channels outlive the scene and are shared by the tests. A listener left behind would be
  // called on a destroyed component by the next test that raises the event.
  scene.reset();
  EXPECT_FALSE(game::BuyableObjectButton::OnClicked.HasListeners());
  EXPECT_FALSE(game::UpgradableObjectButton::OnClicked.HasListeners());
  EXPECT_FALSE(game::AdsUtility::OnCurrencyGainedByAds.HasListeners());
  EXPECT_FALSE(game::GameManager::OnBroadcastedGameOverData.HasListeners());
  EXPECT_FALSE(GameStateManager::OnGameLoaded.HasListeners());
  EXPECT_FALSE(CurrencyManager::OnCurrencyChanged.HasListeners());
}

}  // namespace
