/*
 * Drives ScoreManager alone: the tests raise the combo counter's static broadcast themselves, with
 * no ComboManager in the scene. The manager turns each (combo, amount) pair into a table row, a
 * gauge level and whole points, and an EconomyJournal notes the events it raises, in order. Tests
 * that use the fixture's manager call Start first, and clear the journal to separate one step from
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/economy/ComboManager.h"
#include "game/economy/ScoreManager.h"
#include "tests/game/economy/EconomyJournal.h"
#include "support/NamedClips.h"

using game::ComboManager;
using game::ScoreManager;
using game::ScoringTable;
using Journal = std::vector<std::string>;

namespace {

// The second figure is the combo at which a row ends: x1 covers combos below 5, x2 takes over at 5
// and x3 at 10. The last row also serves all higher combos.
const std::vector<ScoringTable> THREE_ROWS = {
    {"x1", 5, 1.0f, testing_support::NamedClip("combo1")},
    {"x2", 10, 2.0f, testing_support::NamedClip("combo2")},
    {"x3", 20, 3.0f, testing_support::NamedClip("combo3")},
};

struct ScoreManagerTest : ::testing::Test {
  engine::Scene scene;
  ScoreManager* manager = nullptr;
  game::testing::EconomyJournal* journal = nullptr;

  // The rows go in before Load, so the manager starts up with its table in place. The combo
  // broadcast is kept out of the journal because the tests raise it themselves.
  void Start(std::vector<ScoringTable> rows) {
    manager = &scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    manager->m_scoreTableArray = std::move(rows);
    journal = &scene.CreateObject("Hud").AddComponent<game::testing::EconomyJournal>();
    journal->hearCombo = false;
    scene.Load();
    scene.Frame();
  }
  // What the combo counter passes on for one scored kill, or (0, 0) at a break.
  static void Scored(int combo, float amount) { ComboManager::OnBroadcastedComboScore.Raise(combo, amount); }
};

// The gauge is the share of the row still ahead: combo 7 in x2 gives (10 - 7) / (10 - 5) = 0.6.
// Combos jump between cases, so the row must follow from the combo's value, not from the number of
// calls.
TEST_F(ScoreManagerTest, TheComboPicksTheRowItsMultiplierAndTheGaugeLevel) {
  const struct {
    int combo;
    int row;
    float points;  // 1.5 times the row's multiplier, truncated
    float gauge;
  } cases[] = {
      {1, 0, 1, 0.8f},  {3, 0, 1, 0.4f},  {4, 0, 1, 0.2f},   // combos 1-4: x1
      {5, 1, 3, 1.0f},  {7, 1, 3, 0.6f},  {9, 1, 3, 0.2f},   // a combo equal to a threshold starts the next row
      {10, 2, 4, 0.0f}, {19, 2, 4, 0.0f},                    // the last row's gauge stays empty
      {20, 2, 4, 0.0f}, {500, 2, 4, 0.0f},                   // beyond the table: the last row again
  };
  Start(THREE_ROWS);
  for (const auto& c : cases) {
    journal->Clear();
    const float before = manager->Score();
    Scored(c.combo, 1.5f);
    EXPECT_EQ(manager->CurrentScoreTableIndex(), c.row) << "combo " << c.combo;
    EXPECT_EQ(manager->Score() - before, c.points) << "combo " << c.combo;
    ASSERT_EQ(journal->gaugeLevels.size(), 1u);
    EXPECT_FLOAT_EQ(journal->gaugeLevels[0], c.gauge) << "combo " << c.combo;
  }
}

TEST_F(ScoreManagerTest, AKillAnnouncesANewMultiplierThenItsSoundThenGaugeAndScore) {
  Start(THREE_ROWS);
  Scored(1, 2.0f);
  EXPECT_EQ(journal->journal, (Journal{"OnMultiplierChanged(x1, 1)", "OnMultiplierChangedSFX(combo1)",
                                       "OnBroadcastedComboGaugeLevel(0.8)", "OnScoreChanged(x1, 2)"}))
      << "the remembered multiplier of a fresh manager is 0, so even x1 is news";
  journal->Clear();
  Scored(2, 2.0f);
  EXPECT_EQ(journal->journal, (Journal{"OnBroadcastedComboGaugeLevel(0.6)", "OnScoreChanged(x1, 4)"}));
  journal->Clear();
  Scored(5, 2.0f);
  EXPECT_EQ(journal->journal, (Journal{"OnMultiplierChanged(x2, 2)", "OnMultiplierChangedSFX(combo2)",
                                       "OnBroadcastedComboGaugeLevel(1)", "OnScoreChanged(x2, 8)"}));
}

TEST_F(ScoreManagerTest, PointsAreTheMultipliedAmountTruncatedToAWholeNumber) {
  // The product is truncated, not the amount: 2 x 2.7 = 5.4 gives 5, where cutting 2.7 first would
  // give 4.
  const struct {
    float multiplier;
    float amount;
    float points;
  } cases[] = {{1.5f, 3.0f, 4.0f}, {1.0f, 2.7f, 2.0f}, {2.0f, 2.7f, 5.0f}, {1.0f, 0.9f, 0.0f}, {3.0f, 4.0f, 12.0f}};
  for (const auto& c : cases) {
    // A scene per case gives a fresh manager with a score of 0. The fixture's own scene stays
    // empty, so no second manager hears the raise.
    engine::Scene own;
    auto& manager = own.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    manager.m_scoreTableArray = {{"x", 10, c.multiplier, nullptr}};
    own.Load();
    Scored(1, c.amount);
    EXPECT_EQ(manager.Score(), c.points) << c.multiplier << " x " << c.amount;
  }
}

TEST_F(ScoreManagerTest, ABreakReturnsToTheFirstRowWithAFullGaugeAndKeepsTheScore) {
  Start(THREE_ROWS);
  for (int combo = 1; combo <= 6; ++combo) Scored(combo, 1.0f);  // 4 x1 + 2 x2 = 8
  journal->Clear();
  // Combo 0 has the whole first row ahead, hence a gauge of (5 - 0) / 5 = 1. The score stays at 8
  // but is announced again under the new label.
  Scored(0, 0.0f);
  EXPECT_EQ(journal->journal, (Journal{"OnMultiplierChanged(x1, 1)", "OnMultiplierChangedSFX(combo1)",
                                       "OnBroadcastedComboGaugeLevel(1)", "OnScoreChanged(x1, 8)"}));
  EXPECT_EQ(manager->CurrentScoreTableIndex(), 0);
}

TEST_F(ScoreManagerTest, ASilentFirstRowAnnouncesTheSecondRowOnlyTheFirstTimeItIsReached) {
  Start({{"", 5, 1.0f, testing_support::NamedClip("none")}, {"x2", 10, 2.0f, testing_support::NamedClip("combo2")}, {"x3", 20, 3.0f, testing_support::NamedClip("combo3")}});
  auto announcements = [&] {
    int count = 0;
    // The parenthesis in the prefix keeps the OnMultiplierChangedSFX lines out of the count.
    for (const std::string& line : journal->journal) count += line.rfind("OnMultiplierChanged(", 0) == 0 ? 1 : 0;
    return count;
  };
  for (int combo = 1; combo <= 4; ++combo) Scored(combo, 1.0f);
  EXPECT_EQ(announcements(), 0) << "a row without a label announces nothing";
  EXPECT_EQ(journal->journal.back(), "OnScoreChanged(, 4)");
  Scored(5, 1.0f);
  EXPECT_EQ(announcements(), 1);

  journal->Clear();
  Scored(0, 0.0f);  // a break: the silent row leaves 2 remembered
  for (int combo = 1; combo <= 5; ++combo) Scored(combo, 1.0f);
  EXPECT_EQ(announcements(), 0);

  game::GameManager::OnGameOver.Raise();  // a new run keeps the memory too
  journal->Clear();
  for (int combo = 1; combo <= 9; ++combo) Scored(combo, 1.0f);
  EXPECT_EQ(announcements(), 0);
  Scored(10, 1.0f);
  // Entering a row adds four lines (multiplier, sound, gauge, score), so the multiplier is fourth
  // from the end.
  EXPECT_EQ(journal->journal[journal->journal.size() - 4], "OnMultiplierChanged(x3, 3)");
}

TEST_F(ScoreManagerTest, GameOverHandsTheFinalScoreOverThenResets) {
  Start(THREE_ROWS);
  for (int combo = 1; combo <= 7; ++combo) Scored(combo, 3.0f);  // 4 x 3 + 3 x 6 = 30
  journal->Clear();
  game::GameManager::OnGameOver.Raise();
  // The final score must go out before the reset, or listeners would receive 0. The fall from x2
  // to x1 raises no multiplier or gauge event here, unlike a break.
  EXPECT_EQ(journal->journal, (Journal{"OnBroadcastedScore(, 30)", "OnScoreChanged(x1, 0)"}));
  EXPECT_EQ(manager->Score(), 0.0f);
  EXPECT_EQ(manager->CurrentScoreTableIndex(), 0);
}

TEST_F(ScoreManagerTest, OneRowTableKeepsAnEmptyGaugeEvenPastItsThreshold) {
  Start({{"x1", 5, 1.0f, nullptr}});
  for (const int combo : {1, 4, 5, 9}) Scored(combo, 1.0f);
  EXPECT_EQ(journal->gaugeLevels, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}))
      << "the only row is also the last one: there is no next row to fill towards";
}

TEST_F(ScoreManagerTest, AnEmptyTableIsReportedAndScoresNothing) {
  // The capture has to exist before Start, because the error is logged while the scene starts up.
  engine::LogCapture log;
  Start({});
  EXPECT_TRUE(log.Contains(engine::LogChannel::ERROR, "The scoring table has no row: kills score nothing !"));
  Scored(1, 5.0f);
  Scored(0, 0.0f);
  EXPECT_TRUE(journal->journal.empty());
  EXPECT_EQ(manager->Score(), 0.0f);
  game::GameManager::OnGameOver.Raise();
  EXPECT_EQ(journal->journal, (Journal{"OnBroadcastedScore(, 0)"}));
}

TEST_F(ScoreManagerTest, ADisabledManagerHearsNothingUntilEnabledAgain) {
  Start(THREE_ROWS);
  manager->SetEnabled(false);
  Scored(1, 5.0f);
  game::GameManager::OnGameOver.Raise();
  EXPECT_EQ(manager->Score(), 0.0f);
  // The journal is still enabled, so its silence shows that the manager itself raised nothing.
  EXPECT_TRUE(journal->journal.empty());
  manager->SetEnabled(true);
  EXPECT_TRUE(ComboManager::OnBroadcastedComboScore.IsSubscribed(manager));
  EXPECT_EQ(game::GameManager::OnGameOver.ListenerCount(), 2u);
}

}  // namespace
