#include "app/autoplay/AutoplayBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/autoplay/SmallRunScene.h"
#include "game/progression/SaveSystem.h"

namespace {

using namespace autoplay_testing;
using app::BotSkill;
using app::HeadlessGame;
using app::PlayerAction;
using app::RunFigures;
using Kind = app::PlayerAction::Kind;

constexpr float TIME_LIMIT = 20.0f;
constexpr float FRAMES_PER_SECOND = 60.0f;

std::vector<PlayerAction> OfKind(const std::vector<PlayerAction>& actions, Kind kind) {
  std::vector<PlayerAction> found;
  std::copy_if(actions.begin(), actions.end(), std::back_inserter(found),
               [kind](const PlayerAction& action) { return action.kind == kind; });
  return found;
}

TEST(AutoplayBot, APerfectBotKillsEveryEnemyOnTheRoadWithAPerfectStrikeUntilItsTimeLimit) {
  SmallRunScene game;
  const HeadlessGame::Outcome outcome = game.Play(SmallRunScene::Autoplay(BotSkill::Level::PERFECT, 1, TIME_LIMIT));
  ASSERT_EQ(outcome.ending, HeadlessGame::Ending::DONE);
  ASSERT_EQ(outcome.report.runs.size(), 1u);
  const RunFigures& run = outcome.report.runs[0];

  // Three enemies in four walk down the road and reach the zone 2.4 s after they appear.
  const int reachedTheZone = static_cast<int>((TIME_LIMIT - 2.4f) / SPAWN_INTERVAL) * 3 / 4;
  EXPECT_GE(run.kills, reachedTheZone);
  EXPECT_EQ(run.perfectKills, run.kills);
  EXPECT_EQ(run.misses, 0) << "no tap for the enemies beside the road";
  const std::vector<PlayerAction> taps = OfKind(outcome.recording.actions, Kind::TAP);
  EXPECT_EQ(static_cast<int>(taps.size()), run.kills) << "one tap per enemy: the zone holds one at a time";

  // Past the limit its hands stay off: the next enemies reach the player and end the run.
  EXPECT_EQ(run.hitsTaken, BASE_HEALTH);
  EXPECT_GE(run.durationSeconds, TIME_LIMIT);
  EXPECT_LT(run.durationSeconds, TIME_LIMIT + 5.0f);
  const auto lastTapAllowed = run.startFrame + static_cast<std::uint64_t>(TIME_LIMIT * FRAMES_PER_SECOND) + 2;
  EXPECT_LE(taps.back().frame, lastTapAllowed);
  for (const PlayerAction& tap : taps) EXPECT_EQ(tap.position, app::AutoplayBot::TAP_POSITION);
}

TEST(AutoplayBot, TheSkillsRankAsTheirNamesSay) {
  const struct {
    BotSkill::Level level;
    bool onlyPerfectKills;
    bool outlivesTheLimit;
  } cases[] = {
      {BotSkill::Level::PERFECT, true, true},
      {BotSkill::Level::GOOD, false, true},
      {BotSkill::Level::POOR, false, false},
  };
  float previousScore = 1e9f;
  for (const auto& c : cases) {
    SmallRunScene game;
    const HeadlessGame::Outcome outcome = game.Play(SmallRunScene::Autoplay(c.level, 1, TIME_LIMIT));
    SCOPED_TRACE(outcome.report.skill);
    ASSERT_EQ(outcome.report.runs.size(), 1u);
    const RunFigures& run = outcome.report.runs[0];
    EXPECT_GT(run.kills, 0);
    if (c.onlyPerfectKills) {
      EXPECT_EQ(run.perfectKills, run.kills);
    }
    EXPECT_EQ(run.durationSeconds >= TIME_LIMIT, c.outlivesTheLimit) << run.durationSeconds;
    EXPECT_LE(run.score, previousScore);
    previousScore = run.score;
  }
}

TEST(AutoplayBot, TheFirstRunShowsTheTutorialAndTheBotPlaysItsTap) {
  SmallRunScene game(/*tutorialPlayed=*/false);
  const HeadlessGame::Outcome outcome = game.Play(SmallRunScene::Autoplay(BotSkill::Level::PERFECT, 2, 8.0f));
  ASSERT_EQ(outcome.report.runs.size(), 2u);
  const RunFigures& first = outcome.report.runs[0];
  EXPECT_TRUE(first.tutorialShown);
  EXPECT_FALSE(outcome.report.runs[1].tutorialShown);
  EXPECT_TRUE(engine::Preferences::Device().HasKey(game::GameTags::HAS_PLAYED_TUTO));

  // The tutorial's tap also struck the frozen enemy (the trigger hears taps before the player), and
  // the bot played on: the taps before the freeze would have struck nothing, so none was made.
  EXPECT_EQ(first.misses, 0);
  EXPECT_EQ(first.perfectKills, first.kills);
  EXPECT_GT(first.kills, 3);
  // Game time stood still from the freeze until the tap, which came once the text was read.
  const auto frozenFrames = static_cast<long long>(first.endFrame - first.startFrame) -
                            std::llround(first.durationSeconds * FRAMES_PER_SECOND);
  EXPECT_GE(frozenFrames, app::AutoplayBot::TUTORIAL_READ_FRAMES);
  EXPECT_LE(frozenFrames, app::AutoplayBot::TUTORIAL_READ_FRAMES + 3);
}

TEST(AutoplayBot, WithSpendItBuysTheCheapestAffordableStepsBetweenRunsAndTheNextRunUsesThem) {
  SmallRunScene game;
  HeadlessGame::Options options = SmallRunScene::Autoplay(BotSkill::Level::PERFECT, 2, 6.0f);
  options.orders.spend = true;
  const HeadlessGame::Outcome outcome = game.Play(options);
  ASSERT_EQ(outcome.report.runs.size(), 2u);
  const RunFigures& first = outcome.report.runs[0];
  const RunFigures& second = outcome.report.runs[1];
  ASSERT_GE(first.balanceAfter, RANGE_STEP_PRICE + RECOVERY_STEP_PRICE) << "the run pays for both steps";

  // Presses in the order a player makes them: nothing to buy before the first run; after it, replay,
  // the cheaper recovery step, then the range step, then play.
  std::vector<Kind> presses;
  std::vector<std::int32_t> bought;
  for (const PlayerAction& action : outcome.recording.actions) {
    if (action.kind != Kind::TAP) presses.push_back(action.kind);
    if (action.kind == Kind::UPGRADE) bought.push_back(action.upgradeId);
  }
  EXPECT_EQ(presses, (std::vector<Kind>{Kind::PLAY, Kind::REPLAY, Kind::UPGRADE, Kind::UPGRADE, Kind::PLAY}));
  EXPECT_EQ(bought, (std::vector<std::int32_t>{RECOVERY_TRACK_ID, RANGE_TRACK_ID}));

  EXPECT_EQ(first.upgradesBought, 0);
  EXPECT_EQ(first.rangeStep, 0);
  EXPECT_EQ(second.upgradesBought, 2);
  EXPECT_EQ(second.balanceBefore, first.balanceAfter - RANGE_STEP_PRICE - RECOVERY_STEP_PRICE);
  EXPECT_EQ(second.rangeStep, 1);
  EXPECT_FLOAT_EQ(second.weaponRange, 14.0f);
  EXPECT_EQ(second.recoveryStep, 1);
  EXPECT_FLOAT_EQ(second.weaponRecoverySeconds, 0.25f);
  EXPECT_EQ(second.perfectKills, second.kills) << "the stretched zones still find every enemy";

  const game::GameState saved = game::SaveSystem::Load();
  EXPECT_EQ(saved.GetUpgradeIndex(RANGE_TRACK_ID), 1);
  EXPECT_EQ(saved.GetUpgradeIndex(RECOVERY_TRACK_ID), 1);
  EXPECT_EQ(saved.m_hardCurrency, second.balanceAfter);
}

TEST(AutoplayBot, ARunThatCannotEndStopsTheSessionAsStuckOrAtTheFrameLimit) {
  SmallRunScene game;
  game.sendsEnemies = false;
  HeadlessGame::Options options = SmallRunScene::Autoplay(BotSkill::Level::GOOD, 1, 1.0f);
  options.frameLimit = 500;
  const HeadlessGame::Outcome limited = game.Play(options);
  EXPECT_EQ(limited.ending, HeadlessGame::Ending::FRAME_LIMIT);
  EXPECT_EQ(limited.frames, 500u);
  EXPECT_STREQ(limited.state, "in game");

  options.frameLimit.reset();
  const HeadlessGame::Outcome stuck = game.Play(options);
  EXPECT_EQ(stuck.ending, HeadlessGame::Ending::STUCK);
  EXPECT_TRUE(stuck.report.runs.empty());
  EXPECT_EQ(stuck.frames, static_cast<std::uint64_t>((1.0f + HeadlessGame::STUCK_AFTER_SECONDS) * 60));
}

}  // namespace
