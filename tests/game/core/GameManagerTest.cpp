/*
 * Drives the game from title screen to run to game over and back, and checks the order of events,
 * the canvases shown and the sums kept for the session. A fixture builds a scene with three
 * canvases, a GameManager and a watching component; tests act through StartGame and the static
 * events, then read the manager's state and what the watcher noted. The session's arithmetic is
 * also tested without a scene, with values no short run could reach. The events and
 * GameManager::instance are static and so shared by all tests: a scene must leave no handler
 * behind, which the last test checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralEvents.h"
#include "game/core/GeneralEventsSender.h"
#include "game/core/Numbers.h"
#include "game/economy/AdsUtility.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/TimingPlayer.h"
#include "game/progression/GameState.h"
#include "game/progression/GameStateManager.h"

using game::GameManager;
using game::SessionData;
using State = game::GameManager::GameplayState;

namespace {

// Listens to the flow like the game's other components do, noting which canvases are on at each event.
class FlowWatcher : public engine::Component {
public:
  std::vector<std::string> journal;
  std::vector<SessionData> records;
  std::vector<int> adCurrency;

protected:
  // The events are static and outlive the scene, so each subscription here needs its match in
  // OnDisabled. One left out would keep a pointer to a destroyed watcher.
  void OnEnabled() override {
    GameManager::OnGameStart.Subscribe<&FlowWatcher::Started>(this);
    GameManager::OnGameOver.Subscribe<&FlowWatcher::Ended>(this);
    GameManager::OnTitleScreen.Subscribe<&FlowWatcher::Title>(this);
    GameManager::OnBroadcastedGameOverData.Subscribe<&FlowWatcher::Record>(this);
    game::AdsUtility::OnCurrencyGainedByAds.Subscribe<&FlowWatcher::Ads>(this);
  }
  void OnDisabled() override {
    GameManager::OnGameStart.Unsubscribe<&FlowWatcher::Started>(this);
    GameManager::OnGameOver.Unsubscribe<&FlowWatcher::Ended>(this);
    GameManager::OnTitleScreen.Unsubscribe<&FlowWatcher::Title>(this);
    GameManager::OnBroadcastedGameOverData.Unsubscribe<&FlowWatcher::Record>(this);
    game::AdsUtility::OnCurrencyGainedByAds.Unsubscribe<&FlowWatcher::Ads>(this);
  }

private:
  // Reads the canvases through GameManager::instance, so a manager must be alive whenever a flow
  // event is raised.
  std::string Canvases() const {
    const GameManager& gm = *GameManager::instance;
    // The reference is tested first because some tests run without canvases; a missing one counts
    // as off.
    auto on = [](const engine::Ref<engine::SceneObject>& canvas) { return canvas && canvas->ActiveSelf(); };
    return std::string(on(gm.m_mainMenuCanvas) ? "M" : "-") + (on(gm.m_inGameCanvas) ? "I" : "-") +
           (on(gm.m_gameOverCanvas) ? "G" : "-");
  }
  void Started() { journal.push_back("start " + Canvases()); }
  // Raises the score inside the game over event, so the manager has it before that event returns
  // and PlayRun's callers can read the finished record at once.
  void Ended() {
    journal.push_back("over " + Canvases());
    // The score manager hands over the final score while the game over is raised.
    game::ScoreManager::OnBroadcastedScore.Raise(std::string(), finalScore);
  }
  void Title() { journal.push_back("title " + Canvases()); }
  void Record(const SessionData& data) { records.push_back(data); }
  void Ads(const int& amount) { adCurrency.push_back(amount); }

public:
  // Passed on with its fraction, so truncating it is left to the manager. Set it before the player
  // is killed.
  float finalScore = 0.0f;
};

// The pointers belong to the scene and are valid only as long as it lives.
struct GameFlowTest : ::testing::Test {
  engine::Scene scene;
  GameManager* manager = nullptr;
  FlowWatcher* watcher = nullptr;
  engine::SceneObject* mainMenu = nullptr;
  engine::SceneObject* inGame = nullptr;
  engine::SceneObject* gameOver = nullptr;

  // The canvases are assigned before the load, and all three are still on at that point. The first
  // frame already enters the title screen, so every test starts with one title line in the
  // journal.
  void SetUp() override {
    mainMenu = &scene.CreateObject("MainMenuCanvas");
    inGame = &scene.CreateObject("InGameCanvas");
    gameOver = &scene.CreateObject("GameOverCanvas");
    manager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    manager->m_mainMenuCanvas = mainMenu;
    manager->m_inGameCanvas = inGame;
    manager->m_gameOverCanvas = gameOver;
    watcher = &scene.CreateObject("Watcher").AddComponent<FlowWatcher>();
    scene.Load();
    scene.Frame();
  }

  // Plays a whole run, at sixty frames to the second of game time: 210 frames last 3.5 s. It
  // leaves the manager in game over; tests that play several runs raise Replay between them.
  void PlayRun(float finalScore, int frames) {
    watcher->finalScore = finalScore;
    manager->StartGame();
    for (int i = 0; i < frames; ++i) scene.Frame();
    game::TimingPlayer::OnPlayerKilled.Raise();
  }
};

TEST_F(GameFlowTest, TheFirstFrameEntersTheTitleScreenAndAsksForSixtyFramesASecond) {
  EXPECT_EQ(GameManager::instance, manager);
  EXPECT_EQ(manager->CurrentGameplayState(), State::TITLE_SCREEN);
  EXPECT_EQ(watcher->journal, (std::vector<std::string>{"title MIG"})) << "raised before the canvases switch";
  EXPECT_TRUE(mainMenu->ActiveSelf());
  EXPECT_FALSE(inGame->ActiveSelf());
  EXPECT_FALSE(gameOver->ActiveSelf());
  EXPECT_EQ(scene.GetTime().TargetFrameRate(), 60);
}

// The journal shows which side of the canvas switch each event falls on: the start comes after it,
// the game over while the in-game canvas is still on beside the new one, and the title before the
// menu replaces the game over canvas.
TEST_F(GameFlowTest, EventsAndCanvasesFollowTheFlowInOrder) {
  PlayRun(10.0f, 30);
  EXPECT_EQ(manager->CurrentGameplayState(), State::GAMEOVER);
  scene.CreateObject("ReplayButton").AddComponent<game::GeneralEventsSender>().Replay();
  EXPECT_EQ(watcher->journal, (std::vector<std::string>{"title MIG", "start -I-", "over -IG", "title --G"}));
  EXPECT_EQ(manager->CurrentGameplayState(), State::TITLE_SCREEN);
  EXPECT_TRUE(mainMenu->ActiveSelf());
  EXPECT_FALSE(inGame->ActiveSelf());
  EXPECT_FALSE(gameOver->ActiveSelf());
}

// The two terms are truncated separately. In the 3.5 s case 12.9 + 6.125 is 19.025, so truncating
// only the sum would pay 19 instead of 18.
TEST_F(GameFlowTest, TheRunsCurrencyIsTheWholeScorePlusTheWholeHalfSquareOfItsDuration) {
  const struct {
    float score;
    int frames;
    int currentScore;
    int computedCurrency;
  } cases[] = {
      {12.9f, 600, 12, 62},  // 10 s: 12 + 50
      {12.9f, 210, 12, 18},  // 3.5 s: 12 + 6 (6.125 truncated)
      {0.0f, 0, 0, 0},
      {120.0f, 630, 120, 175},  // 10.5 s: 120 + 55 (55.125 truncated)
  };
  for (const auto& c : cases) {
    // Leaves only this run's record, so index 0 is the right one and a second broadcast would fail
    // the size check.
    watcher->records.clear();
    PlayRun(c.score, c.frames);
    ASSERT_EQ(watcher->records.size(), 1u);
    EXPECT_EQ(watcher->records[0].CurrentScore(), static_cast<float>(c.currentScore));
    EXPECT_EQ(watcher->records[0].ComputedCurrency(), c.computedCurrency) << c.score << " over " << c.frames;
    game::GeneralEvents::Replay();
  }
}

// The limit is crossed between 65535 s and 65536 s: 65536 squared is 2^32, and its half, 2^31, is
// one more than a 32-bit integer holds. The cases sit on both sides of that step.
TEST(GameSession, ThePayoutSaturatesAtTheIntegerLimitAndIsNeverNegative) {
  const struct {
    float score;
    float seconds;
    std::int32_t computedCurrency;
  } cases[] = {
      {100.0f, 65536.0f, 2147483647},      // the half square alone is 2^31: saturated, plus the score
      {3.0e9f, 70000.0f, 2147483647},      // both terms saturated
      {1000.0f, 65535.0f, 2147419112},     // just below: 1000 + 2147418112 (float product)
      {-3.0e9f, 10.0f, 0},                 // a negative score cannot make the payout negative
      {-5.0f, 1.0f, 0},
  };
  for (const auto& c : cases) {
    GameManager::Session session;
    session.SetCurrentBestScore(game::TruncateToInt32(c.score));
    // Adds the whole duration in one step, which spares the test millions of frames.
    session.IncrementTimeElapsed(c.seconds);
    // Works from the score and time stored just above, so it has to come after both.
    session.SetComputedCurrency();
    EXPECT_EQ(session.SessionComputedCurrency(), c.computedCurrency) << c.score << " over " << c.seconds << " s";
  }
}

// The currency gained in a run sums what each kill pays: it stops at the integer limit, never wraps
// to a negative gain however long the run.
TEST(GameSession, TheGainedCurrencySaturatesAtTheIntegerLimit) {
  // Two kills of 1000000000 still fit; the third would make 3000000000 and stops at 2147483647.
  // The 1000 x 2147 case stays just below the limit and must come out exact.
  const struct {
    std::int32_t each;
    int kills;
    std::int32_t gained;
  } cases[] = {
      {1000000000, 3, 2147483647},
      {2147483647, 2, 2147483647},
      {1000, 2147, 2147000},
      {0, 10, 0},
  };
  for (const auto& c : cases) {
    GameManager::Session session;
    for (int kill = 0; kill < c.kills; ++kill) session.AddCurrency(c.each);
    EXPECT_EQ(session.SessionCurrency(), c.gained) << c.kills << " kills of " << c.each;
  }
}

// The best score is kept whole: 57.8 loads as 57, so a run of 57 only equals it, and 80.4 is
// stored as 80. The record is made before the new best is taken, which is how a listener can still
// show the old one.
TEST_F(GameFlowTest, ListenersSeeThePreviousBestAndANewBestIsTakenAfterTheEvent) {
  game::GameState saved;
  saved.m_bestScore = 57.8f;
  game::GameStateManager::OnGameLoaded.Raise(saved);
  EXPECT_EQ(manager->GetSession().GetSessionData().CurrentScore(), 57.0f);
  EXPECT_EQ(manager->GetSession().CurrentBestScore(), 57.0f);

  PlayRun(57.0f, 10);  // equal: no new best
  EXPECT_FALSE(watcher->records.back().IsNewBestScore());
  EXPECT_EQ(manager->GetSession().CurrentBestScore(), 57.0f);
  game::GeneralEvents::Replay();

  PlayRun(80.4f, 10);
  EXPECT_TRUE(watcher->records.back().IsNewBestScore());
  EXPECT_EQ(watcher->records.back().BestScore(), 57.0f) << "the record carries the old best";
  EXPECT_EQ(manager->GetSession().CurrentBestScore(), 80.0f);
}

TEST_F(GameFlowTest, TheSessionClockRunsOnlyInGameAndOnGameTime) {
  for (int i = 0; i < 30; ++i) scene.Frame();
  EXPECT_EQ(manager->TimeElapsed(), 0.0f) << "title screen";
  manager->StartGame();
  for (int i = 0; i < 60; ++i) scene.Frame();
  EXPECT_NEAR(manager->TimeElapsed(), 1.0f, 1e-4f);
  // Frames go on running at a scale of zero but game time stands still, so a clock that counted
  // frames would fail here.
  scene.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) scene.Frame();
  EXPECT_NEAR(manager->TimeElapsed(), 1.0f, 1e-4f) << "frozen";
  // Restored before the game over, otherwise the next check would pass because time is frozen and
  // not because the run has ended.
  scene.GetTime().SetTimeScale(1.0f);
  game::TimingPlayer::OnPlayerKilled.Raise();
  for (int i = 0; i < 60; ++i) scene.Frame();
  EXPECT_NEAR(manager->TimeElapsed(), 1.0f, 1e-4f) << "game over";
  // Starts again straight from game over, without Replay, and reads the clock before any frame:
  // the start itself must reset it.
  manager->StartGame();
  EXPECT_EQ(manager->TimeElapsed(), 0.0f);
}

TEST_F(GameFlowTest, KillAmountsAddUpTruncatedAndTheAdvertPaysTheLastRunAgain) {
  manager->StartGame();
  game::ScoreValue::OnScoreAmountGained.Raise(2.7f);
  game::ScoreValue::OnScoreAmountGained.Raise(4.0f);
  EXPECT_EQ(manager->GetSession().SessionCurrency(), 6);

  watcher->finalScore = 12.9f;
  for (int i = 0; i < 600; ++i) scene.Frame();
  game::TimingPlayer::OnPlayerKilled.Raise();
  // Expects 62, the run's payout of 12 for the score and 50 for ten seconds. The 6 gained from
  // kills is not part of it.
  game::AdsUtility::OnAdMultiplierWatched.Raise(1);
  EXPECT_EQ(watcher->adCurrency, (std::vector<int>{62}));
}

TEST_F(GameFlowTest, ASecondManagerDestroysItsOwnObject) {
  engine::SceneObject& second = scene.CreateObject("Second");
  // The reference turns false once its component is destroyed, where a plain pointer would be left
  // dangling and could not be tested.
  engine::Ref<GameManager> copy = &second.AddComponent<GameManager>();
  EXPECT_EQ(GameManager::instance, manager);
  // The second manager must leave the instance alone as soon as it is added, but its object is
  // only expected to be gone after a frame.
  scene.Frame();
  EXPECT_FALSE(copy);
  EXPECT_EQ(GameManager::instance, manager);
}

TEST(GameFlow, MissingCanvasesAreReportedInOrderAndTheTitleScreenStillStarts) {
  engine::Scene scene;
  auto& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
  // Set up before the load, so that messages from both the load and the first frame are caught.
  engine::LogCapture capture;
  scene.Load();
  scene.Frame();
  EXPECT_EQ(capture.Messages(engine::LogChannel::ERROR),
            (std::vector<std::string>{"The main menu canvas reference is missing in the inspector !",
                                      "The in game canvas reference is missing in the inspector !",
                                      "The game over canvas reference is missing in the inspector !"}));
  EXPECT_EQ(manager.CurrentGameplayState(), State::TITLE_SCREEN);
  // Starting a run switches canvases too, so this checks that missing ones do not stop the flow
  // there either.
  manager.StartGame();
  EXPECT_EQ(manager.CurrentGameplayState(), State::IN_GAME);
}

TEST(GameFlow, NoEventKeepsAHandlerOnceTheSceneIsTornDown) {
  {
    engine::Scene scene;
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    scene.CreateObject("Watcher").AddComponent<FlowWatcher>();
    // Holds the reports of the missing canvases, which are expected here and not what is tested.
    engine::LogCapture quiet;
    scene.Load();
    scene.Frame();
    // Proves that handlers were there to begin with; otherwise the zero counts below could pass
    // without anything being removed.
    EXPECT_TRUE(game::TimingPlayer::OnPlayerKilled.HasListeners());
  }
  // The block above has destroyed the scene, and the manager must have cleared its static pointer
  // on the way out.
  EXPECT_EQ(GameManager::instance, nullptr);
  // Covers the events the manager listens to as well as those the watcher does. A handler left by
  // an earlier test in the same process would also show up here.
  const std::size_t counts[] = {
      game::TimingPlayer::OnPlayerKilled.ListenerCount(),   game::ScoreValue::OnScoreAmountGained.ListenerCount(),
      game::ScoreManager::OnBroadcastedScore.ListenerCount(), game::GameStateManager::OnGameLoaded.ListenerCount(),
      game::AdsUtility::OnAdMultiplierWatched.ListenerCount(), game::GeneralEvents::OnReplayClicked.ListenerCount(),
      GameManager::OnGameStart.ListenerCount(),              GameManager::OnGameOver.ListenerCount(),
      GameManager::OnTitleScreen.ListenerCount(),            GameManager::OnBroadcastedGameOverData.ListenerCount(),
      game::AdsUtility::OnCurrencyGainedByAds.ListenerCount()};
  for (std::size_t count : counts) EXPECT_EQ(count, 0u);
}

}  // namespace
