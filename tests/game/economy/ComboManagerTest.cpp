/*
 * Drives the combo counter through the static events it listens to, and checks the exact order of
 * the events it raises in return. Kills arrive as score amounts, and three different events can
 * break the combo. An EconomyJournal in the same scene records the result; it picks its channels
 * when it is enabled, so its flags have to be set before Start().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/economy/ComboManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "tests/game/economy/EconomyJournal.h"

using game::ComboManager;
using Journal = std::vector<std::string>;

namespace {

struct ComboManagerTest : ::testing::Test {
  engine::Scene scene;
  ComboManager& combo = scene.CreateObject("ComboManager").AddComponent<ComboManager>();
  game::testing::EconomyJournal& journal = scene.CreateObject("Hud").AddComponent<game::testing::EconomyJournal>();

  void Start() {
    scene.Load();
    scene.Frame();
  }
  static void Kill(float amount) { game::ScoreValue::OnScoreAmountGained.Raise(amount); }
};

// Each way the combo breaks, raised on its owner's channel.
const struct {
  const char* name;
  // A plain function pointer is enough, because the lambdas below capture nothing and convert to
  // one.
  void (*raise)();
} BREAKS[] = {
    {"missed strike", [] { game::UpgradableWeaponWithPerfect::OnMissedStrike.Raise(); }},
    {"player hit", [] { game::TimingPlayer::OnPlayerHit.Raise(); }},
    {"game over", [] { game::GameManager::OnGameOver.Raise(); }},
};

TEST_F(ComboManagerTest, EachKillCountsAndPassesTheNewComboWithItsAmount) {
  Start();
  Kill(1.0f);
  Kill(2.5f);
  // For each kill the new count is announced before the amount that goes with it, so a score
  // listener gets the combo that already includes this kill.
  EXPECT_EQ(journal.journal, (Journal{"OnComboChanged(1, 0)", "OnBroadcastedComboScore(1, 1)", "OnComboChanged(2, 0)",
                                      "OnBroadcastedComboScore(2, 2.5)"}));
  EXPECT_EQ(combo.Combo(), 2);
}

TEST_F(ComboManagerTest, ThreeKillsThenABreakRaiseTheBreakOnceBeforeTheTwoZeroEvents) {
  Start();
  // The three breaks run in one scene without a restart. Each pass therefore also proves that the
  // break before it left the counter at zero, since the first kill reads 1 again.
  for (const auto& brk : BREAKS) {
    journal.Clear();
    Kill(1.0f);
    Kill(2.0f);
    Kill(4.0f);
    brk.raise();
    EXPECT_EQ(journal.journal, (Journal{"OnComboChanged(1, 0)", "OnBroadcastedComboScore(1, 1)", "OnComboChanged(2, 0)",
                                        "OnBroadcastedComboScore(2, 2)", "OnComboChanged(3, 0)",
                                        "OnBroadcastedComboScore(3, 4)", "OnComboBreak", "OnComboChanged(0, 0)",
                                        "OnBroadcastedComboScore(0, 0)"}))
        << brk.name;
    EXPECT_EQ(combo.Combo(), 0) << brk.name;
  }
}

TEST_F(ComboManagerTest, ABreakAtComboZeroRaisesNothing) {
  Start();
  for (const auto& brk : BREAKS) {
    brk.raise();
    EXPECT_TRUE(journal.journal.empty()) << brk.name << ": no break sound without a combo";
  }
}

TEST_F(ComboManagerTest, GameOverWithComboSevenBreaksOnceAndTheNextRunStartsAtOne) {
  Start();
  for (int i = 0; i < 7; ++i) Kill(1.0f);
  journal.Clear();
  game::GameManager::OnGameOver.Raise();
  // The second game over finds a combo of 0 and adds nothing, so the journal holds a single break.
  game::GameManager::OnGameOver.Raise();
  EXPECT_EQ(journal.journal, (Journal{"OnComboBreak", "OnComboChanged(0, 0)", "OnBroadcastedComboScore(0, 0)"}));
  journal.Clear();
  Kill(3.0f);
  EXPECT_EQ(journal.journal.front(), "OnComboChanged(1, 0)");
}

TEST_F(ComboManagerTest, WithNobodyShowingTheComboABreakRaisesOnlyTheBreak) {
  // Leaves OnComboChanged without a listener while the journal still hears
  // OnBroadcastedComboScore. That the latter's zero event is missing too shows that both zero
  // events depend on somebody listening to the first.
  journal.hearComboChanged = false;
  Start();
  Kill(1.0f);
  journal.Clear();
  game::TimingPlayer::OnPlayerHit.Raise();
  EXPECT_EQ(journal.journal, (Journal{"OnComboBreak"})) << "the score is not told to fall back";
  EXPECT_EQ(combo.Combo(), 0);
}

TEST_F(ComboManagerTest, ADisabledCounterHearsNeitherKillsNorBreaks) {
  Start();
  Kill(1.0f);
  combo.SetEnabled(false);
  journal.Clear();
  Kill(1.0f);
  game::TimingPlayer::OnPlayerHit.Raise();
  EXPECT_TRUE(journal.journal.empty());
  // The count from before the counter was disabled is kept: a heard kill would have made it 2, and
  // a heard hit 0.
  EXPECT_EQ(combo.Combo(), 1);
}

}  // namespace
