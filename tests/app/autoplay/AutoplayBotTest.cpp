#include "app/autoplay/AutoplayBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/autoplay/SmallRunScene.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/progression/SaveSystem.h"

namespace {

using namespace autoplay_testing;
using app::AutoplayBot;
using app::BotSkill;
using app::Session;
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
  const Session::Outcome outcome = game.Play(SmallRunScene::Autoplay(BotSkill::Level::PERFECT, 1, TIME_LIMIT));
  ASSERT_EQ(outcome.ending, Session::Ending::DONE);
  ASSERT_EQ(outcome.report.runs.size(), 1u);
  const RunFigures& run = outcome.report.runs[0];

  // Three enemies in four walk down the road and reach the zone 2.4 s after they appear.
  const int reachedTheZone = static_cast<int>((TIME_LIMIT - 2.4f) / SPAWN_INTERVAL) * 3 / 4;
  EXPECT_GE(run.kills, reachedTheZone);
  EXPECT_EQ(run.perfectKills, run.kills);
  EXPECT_EQ(run.misses, 0) << "no tap for the enemies beside the road";
  // Every action is a tap: on the road for the enemies, on the play button to start.
  ASSERT_EQ(OfKind(outcome.recording.actions, Kind::TAP).size(), outcome.recording.actions.size());
  std::vector<PlayerAction> taps;
  std::copy_if(outcome.recording.actions.begin(), outcome.recording.actions.end(), std::back_inserter(taps),
               [&run](const PlayerAction& action) { return action.frame > run.startFrame; });
  EXPECT_EQ(outcome.recording.actions.size(), taps.size() + 1) << "one tap before the run: play";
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
    const Session::Outcome outcome = game.Play(SmallRunScene::Autoplay(c.level, 1, TIME_LIMIT));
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
  const Session::Outcome outcome = game.Play(SmallRunScene::Autoplay(BotSkill::Level::PERFECT, 2, 8.0f));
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
  Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::PERFECT, 2, 6.0f);
  options.orders.spend = true;
  const Session::Outcome outcome = game.Play(options);
  ASSERT_EQ(outcome.report.runs.size(), 2u);
  const RunFigures& first = outcome.report.runs[0];
  const RunFigures& second = outcome.report.runs[1];
  ASSERT_GE(first.balanceAfter, RANGE_STEP_PRICE + RECOVERY_STEP_PRICE) << "the run pays for both steps";

  // Taps only, as a player makes them: play; after the run, replay, then for each step the upgrades
  // button, the step's buy button and the close button (the cheaper recovery step first), then play.
  ASSERT_EQ(OfKind(outcome.recording.actions, Kind::TAP).size(), outcome.recording.actions.size());
  std::vector<PlayerAction> menuTaps;
  for (const PlayerAction& action : outcome.recording.actions) {
    if (action.frame < first.startFrame || (action.frame > first.endFrame && action.frame < second.startFrame)) {
      menuTaps.push_back(action);
    }
  }
  ASSERT_EQ(menuTaps.size(), 9u);
  EXPECT_EQ(menuTaps[2].position, menuTaps[5].position) << "the upgrades button, opened twice";
  EXPECT_EQ(menuTaps[4].position, menuTaps[7].position) << "the close button";
  EXPECT_NE(menuTaps[3].position, menuTaps[6].position) << "two buy buttons";
  EXPECT_EQ(menuTaps[0].position, menuTaps[8].position) << "play";

  EXPECT_EQ(first.upgradesBought, 0);
  EXPECT_EQ(first.rangeStep, 0);
  EXPECT_EQ(second.upgradesBought, 2);
  EXPECT_EQ(second.bought, (std::vector<app::BoughtStep>{{"Recovery", RECOVERY_STEP_PRICE}, {"Range", RANGE_STEP_PRICE}}));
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
  Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::GOOD, 1, 1.0f);
  options.frameLimit = 500;
  const Session::Outcome limited = game.Play(options);
  EXPECT_EQ(limited.ending, Session::Ending::FRAME_LIMIT);
  EXPECT_EQ(limited.frames, 500u);
  EXPECT_STREQ(limited.state, "in game");

  options.frameLimit.reset();
  const Session::Outcome stuck = game.Play(options);
  EXPECT_EQ(stuck.ending, Session::Ending::STUCK);
  EXPECT_TRUE(stuck.report.runs.empty());
  EXPECT_EQ(stuck.frames, static_cast<std::uint64_t>((1.0f + AutoplayBot::STUCK_AFTER_SECONDS) * 60));
}

// The time limit counts the run's frames: the session clock, a 32-bit float gaining 1/60 s a frame,
// reads 1 s only at the 61st frame and 1000 s only at the 60,013th.
TEST(AutoplayBot, TheHandsComeOffAtTheFrameOfTheTimeLimitNotWhenTheDriftingClockReadsIt) {
  const struct {
    float maxSeconds;
    std::uint64_t frames;
  } cases[] = {{1.0f, 60}, {0.5f, 30}, {300.0f, 18000}, {1000.0f, 60000}};
  for (const auto& c : cases) {
    engine::Scene scene;
    auto& flow = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    flow.m_mainMenuCanvas = &scene.CreateObject("MainMenuCanvas");
    flow.m_inGameCanvas = &scene.CreateObject("InGameCanvas");
    flow.m_gameOverCanvas = &scene.CreateObject("GameOverCanvas");
    app::SceneHandles handles;
    handles.gameManager = &flow;
    app::AutoplayBot::Orders orders;
    orders.maxSeconds = c.maxSeconds;
    auto& bot = scene.CreateObject("Autoplay").AddComponent<app::AutoplayBot>(handles, orders);
    scene.Load();
    scene.Frame();
    // This scene has no screens for the bot to tap: the run is started as the play button would.
    flow.StartGame();
    ASSERT_EQ(flow.CurrentGameplayState(), game::GameManager::GameplayState::IN_GAME);
    for (int frame = 0; bot.RunFrames() < c.frames - 1; ++frame) {
      ASSERT_LT(frame, 200000) << "the bot never counted the run's frames";
      scene.Frame();
    }
    EXPECT_FALSE(bot.HandsOff()) << c.maxSeconds << " s, one frame early";
    scene.Frame();
    EXPECT_EQ(bot.RunFrames(), c.frames);
    EXPECT_TRUE(bot.HandsOff()) << c.maxSeconds << " s, at " << flow.TimeElapsed() << " s on the session clock";
  }
}

// Without a recording to write, the bot keeps no log of its taps: memory stays flat over a long
// session, and the game plays the same.
TEST(AutoplayBot, TheActionLogIsKeptOnlyWhenAsked) {
  std::string reports[2];
  for (const bool keep : {true, false}) {
    SmallRunScene game;
    Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::PERFECT, 2, 6.0f);
    options.orders.keepActions = keep;
    const Session::Outcome outcome = game.Play(options);
    ASSERT_EQ(outcome.report.runs.size(), 2u);
    EXPECT_EQ(outcome.recording.actions.empty(), !keep);
    reports[keep ? 0 : 1] = outcome.report.ToJson();
  }
  EXPECT_EQ(reports[0], reports[1]);
}

}  // namespace
