/*
 * Runs the scoring chain through real components: a strike raised on the weapon's static channel
 * becomes an amount from the struck enemy's ScoreValue, then a step of the combo, then points in
 * ScoreManager, while the GameManager's session adds up the run. ScoringScene builds that world,
 * and its Strike stands in for the weapon. Tests of a run call StartGame first; misses, hits and
 * death are raised directly on their channels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/economy/ComboManager.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/world/Enemy.h"
#include "tests/game/economy/EconomyJournal.h"
#include "support/NamedClips.h"

using engine::SceneObject;
using game::ComboManager;
using game::GameManager;
using game::ScoreManager;
using game::ScoreValue;
using Journal = std::vector<std::string>;

namespace {

// The scoring half of the game: the flow, the combo counter, the score and enemies that carry their
// score, in the authored order. Kills arrive as the weapon announces them. The journal subscribes
// first, so it notes each event when it is raised, before the listeners it sets off.
struct ScoringScene {
  // Declared first because the references below are initialised from it. Members are initialised
  // in declaration order, so moving one also changes the order in which the components are
  // created.
  engine::Scene scene;
  game::testing::EconomyJournal& journal = scene.CreateObject("Hud").AddComponent<game::testing::EconomyJournal>();
  GameManager& flow = scene.CreateObject("GameManager").AddComponent<GameManager>();
  ComboManager& combo = scene.CreateObject("ComboManager").AddComponent<ComboManager>();
  ScoreManager& score = scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();
  // Not owned: these point at components of the scene, indexed by the enemy number Strike takes.
  std::vector<ScoreValue*> enemies;

  explicit ScoringScene(int enemyCount, float baseScore = 1.0f) {
    flow.m_mainMenuCanvas = &scene.CreateObject("MainMenuCanvas");
    flow.m_inGameCanvas = &scene.CreateObject("InGameCanvas");
    flow.m_gameOverCanvas = &scene.CreateObject("GameOverCanvas");
    score.m_scoreTableArray = {{"x1", 5, 1.0f, testing_support::NamedClip("combo1")}, {"x2", 10, 2.0f, testing_support::NamedClip("combo2")}, {"x3", 20, 3.0f, testing_support::NamedClip("combo3")}};
    journal.hearAmounts = true;
    for (int i = 0; i < enemyCount; ++i) {
      SceneObject& enemy = scene.CreateObject("Enemy" + std::to_string(i));
      enemy.AddComponent<game::Enemy>();
      ScoreValue& value = enemy.AddComponent<ScoreValue>();
      value.m_scoreValue = baseScore;
      enemies.push_back(&value);
    }
    scene.Load();
    scene.Frame();
  }
  // The enemy walks in (its pool activates it; the title screen sent it back), then the weapon names it.
  void Strike(int enemy, bool perfect) {
    SceneObject& object = enemies[static_cast<std::size_t>(enemy)]->GetObject();
    // Repeated for each strike, so that one enemy can stand for several kills in a row.
    object.SetActive(true);
    game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(object, perfect);
  }
  // Matches by prefix, so a name that begins another needs its parenthesis: OnMultiplierChanged
  // alone would also return the OnMultiplierChangedSFX lines.
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : journal.journal) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
};

TEST(ScoreValueTest, AKillIsWorthItsBaseAndAPerfectKillTheBaseTimesTheFactorRoundedHalfToEven) {
  const struct {
    float base;
    float factor;
    bool perfect;
    float amount;
  } cases[] = {
      {1.25f, 2.0f, true, 2.0f},   // 2.5 goes to the even 2
      {1.75f, 2.0f, true, 4.0f},   // 3.5 goes to the even 4
      {1.3f, 2.0f, true, 3.0f},    // 2.6: plain nearest
      {2.5f, 1.0f, true, 2.0f},
      {3.0f, 2.0f, true, 6.0f},
      {2.7f, 2.0f, false, 2.7f},   // an ordinary kill is not rounded
      {1.25f, 2.0f, false, 1.25f},
  };
  // One enemy serves all cases. Its base and factor change after Load, so the amount has to be
  // worked out at the kill, not at start-up.
  ScoringScene world(1);
  ScoreValue& value = *world.enemies[0];
  for (const auto& c : cases) {
    value.m_scoreValue = c.base;
    value.m_perfectMultiplier = c.factor;
    world.journal.Clear();
    world.Strike(0, c.perfect);
    ASSERT_FALSE(world.journal.journal.empty());
    EXPECT_EQ(world.journal.journal.front(), "OnScoreAmountGained(" + game::testing::Num(c.amount) + ")")
        << c.base << " x " << c.factor << (c.perfect ? " perfect" : "");
    EXPECT_EQ(value.DefinitiveScoreValue(), c.amount);
  }
}

TEST(ScoreValueTest, OnlyTheStruckEnemysValueAnswersAndAStrikeOnAnotherObjectScoresNothing) {
  ScoringScene world(3);
  world.enemies[1]->m_scoreValue = 5.0f;
  world.Strike(1, false);
  EXPECT_EQ(world.Lines("OnScoreAmountGained"), (Journal{"OnScoreAmountGained(5)"}));
  world.journal.Clear();
  // The tree carries no ScoreValue; the empty journal shows that the combo does not move either.
  game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(world.scene.CreateObject("Tree"), true);
  EXPECT_TRUE(world.journal.journal.empty());
}

TEST(ScoringChainTest, OneKillRunsAmountComboAndScoreInThatOrder) {
  ScoringScene world(1, 1.25f);
  world.flow.StartGame();
  world.Strike(0, true);
  // The amount is rounded before it is passed on: 1.25 x 2 = 2.5 becomes 2, and combo, score and
  // currency all work with that 2.
  EXPECT_EQ(world.journal.journal,
            (Journal{"OnScoreAmountGained(2)", "OnComboChanged(1, 0)", "OnBroadcastedComboScore(1, 2)",
                     "OnMultiplierChanged(x1, 1)", "OnMultiplierChangedSFX(combo1)",
                     "OnBroadcastedComboGaugeLevel(0.8)", "OnScoreChanged(x1, 2)"}));
  EXPECT_EQ(world.flow.GetSession().SessionCurrency(), 2);
}

TEST(ScoringChainTest, ARunClimbsTheTableBreaksOnAMissAndHandsItsScoreToTheFlow) {
  ScoringScene world(2);
  world.flow.StartGame();
  for (int i = 0; i < 4; ++i) world.Strike(i % 2, false);  // combos 1-4 at x1: 4
  world.Strike(0, true);                                    // combo 5 enters x2: 2 x 2
  world.Strike(1, true);                                    // combo 6: 2 x 2, score 12
  EXPECT_EQ(world.score.Score(), 12.0f);
  EXPECT_EQ(world.combo.Combo(), 6);
  game::UpgradableWeaponWithPerfect::OnMissedStrike.Raise();
  EXPECT_EQ(world.combo.Combo(), 0);
  EXPECT_EQ(world.score.Score(), 12.0f) << "a break costs the multiplier, not the score";
  world.Strike(0, false);  // combo 1 at x1 again: 13
  for (int frame = 0; frame < 600; ++frame) world.scene.Frame();  // 10 s of play

  world.journal.Clear();
  // Death both breaks the running combo of 1 and ends the run. ScoreManager then goes back to 0,
  // while the session keeps the 13 it was handed, so its figures can be read afterwards.
  game::TimingPlayer::OnPlayerKilled.Raise();
  EXPECT_EQ(world.Lines("OnComboBreak"), (Journal{"OnComboBreak"}));
  EXPECT_EQ(world.Lines("OnBroadcastedScore"), (Journal{"OnBroadcastedScore(, 13)"}));
  EXPECT_EQ(world.score.Score(), 0.0f);
  const game::SessionData run = world.flow.GetSession().GetSessionData();
  EXPECT_EQ(run.CurrentScore(), 13.0f);
  EXPECT_EQ(run.GainedCurrency(), 9) << "the kills' amounts: 4 x 1, 2 x 2, 1";
  // The payout is the score plus half the squared run length: 10 x 10 / 2 = 50. The 9 gained from
  // the kills is not part of it.
  EXPECT_EQ(run.ComputedCurrency(), 13 + 50);
}

TEST(ScoringChainTest, TheMultiplierIsAnnouncedOnEnteringARowAndAgainOnFallingBackAfterABreak) {
  ScoringScene world(1);
  world.flow.StartGame();
  for (int i = 0; i < 6; ++i) world.Strike(0, false);
  // The break itself announces x1 and replaces the remembered x2, so reaching combo 5 again is
  // news. A silent first row would leave x2 remembered.
  game::TimingPlayer::OnPlayerHit.Raise();
  for (int i = 0; i < 5; ++i) world.Strike(0, false);
  EXPECT_EQ(world.Lines("OnMultiplierChanged("), (Journal{"OnMultiplierChanged(x1, 1)", "OnMultiplierChanged(x2, 2)",
                                                          "OnMultiplierChanged(x1, 1)", "OnMultiplierChanged(x2, 2)"}));
}

TEST(ScoringChainTest, ATornDownSceneLeavesNoListenerOnTheScoringChannels) {
  // Held by pointer so that the scene can be destroyed before the checks.
  auto world = std::make_unique<ScoringScene>(2);
  world->flow.StartGame();
  world->Strike(0, true);
  world.reset();
  // The channels are static and outlive the scene. A subscription left behind would refer to a
  // destroyed component when a later test raises the event.
  EXPECT_FALSE(game::Enemy::OnKilledWithPerfect.HasListeners());
  EXPECT_FALSE(ScoreValue::OnScoreAmountGained.HasListeners());
  EXPECT_FALSE(ComboManager::OnBroadcastedComboScore.HasListeners());
  EXPECT_FALSE(game::UpgradableWeaponWithPerfect::OnMissedStrike.HasListeners());
  EXPECT_FALSE(game::TimingPlayer::OnPlayerHit.HasListeners());
  EXPECT_FALSE(GameManager::OnGameOver.HasListeners());
}

}  // namespace
