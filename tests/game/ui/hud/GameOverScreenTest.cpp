/*
 * Covers the figures a player sees during and after a run. A finished session raised through the
 * static OnComputedCurrency event fills the game-over screen, which shows either the score block
 * or the new-best block and adds up the credited currency until the title screen event resets the
 * sum. The in-run counter instead reads the game flow every frame and shows the distance from run
 * time and a speed. Both report missing references to the error log, which the tests capture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/Culture.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/hud/GameoverUIBrain.h"
#include "game/ui/hud/TraveledDistanceFeedbackHandler.h"

namespace game {
namespace {

using engine::RectLayout;

// Sets three fields and leaves the rest at their defaults, so the texts on the screen have to come
// from these three alone.
SessionData Finished(float score, float best, std::int32_t computed) {
  SessionData session;
  session.m_currentScore = score;
  session.m_bestScore = best;
  session.m_computedCurrency = computed;
  return session;
}

// The game-over canvas with its two blocks and its labels, shown as the game flow shows it.
struct GameOverScene {
  // The member initialisers further down have all run before this body starts, so the canvas
  // exists and the pointers set here are not put back to null. The references are wired before
  // Start() loads the scene.
  GameOverScene() {
    engine::SceneObject& root = canvas.GetObject();
    brain = &root.AddComponent<GameoverUIBrain>();
    scoreBlock = &engine::UIBuilder::CreateRect(root, "ScoreBlock", RectLayout::Centered({600, 300})).GetObject();
    brain->m_scoreUI = scoreBlock;
    brain->m_bestScoreText = bestText = &Label(*scoreBlock, "Best");
    brain->m_scoreText = scoreText = &Label(*scoreBlock, "Score");
    newBestBlock = &engine::UIBuilder::CreateRect(root, "NewBestBlock", RectLayout::Centered({600, 300})).GetObject();
    brain->m_newBestScoreUI = newBestBlock;
    brain->m_newBestScoreText = newBestText = &Label(*newBestBlock, "NewBest");
    brain->m_traveledDistanceText = distanceText = &Label(root, "Distance");
    brain->m_currencyGainText = currencyText = &Label(root, "Currency");
  }
  // The text "authored" marks a label that has not been written to, which lets a test tell an
  // untouched label from one that was given a value.
  static engine::Label& Label(engine::SceneObject& parent, std::string name) {
    return engine::UIBuilder::CreateLabel(parent, std::move(name), RectLayout::Centered({300, 80}), "authored");
  }
  void Start() {
    scene.Load();
    scene.Frame();
  }
  // Takes the currency manager's place. The event is static and names no screen, so it reaches
  // whatever is subscribed at that moment, and the screen has to be started first.
  static void Credit(const SessionData& session) { CurrencyManager::OnComputedCurrency.Raise(session); }

  // Must stand before the canvas, whose initialiser builds it inside this scene.
  engine::Scene scene;
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "GameOverCanvas");
  GameoverUIBrain* brain = nullptr;
  engine::SceneObject* scoreBlock = nullptr;
  engine::SceneObject* newBestBlock = nullptr;
  engine::Label* bestText = nullptr;
  engine::Label* scoreText = nullptr;
  engine::Label* newBestText = nullptr;
  engine::Label* distanceText = nullptr;
  engine::Label* currencyText = nullptr;
};

TEST(GameOverScreenTest, TheScreenShowsTheScoreBesideTheBestOrTheNewBestAloneWithDistanceAndCurrency) {
  struct Case {
    const char* name;
    SessionData run;
    // Picks the block expected to be active. The labels of the other block must still read
    // "authored".
    bool newBest;
    const char* score;  // the normal block's texts, or the new best's in `score`
    // Compared for the normal block alone; the new-best case does not read it.
    const char* best;
    const char* distance;
    const char* currency;
  };
  // A new best needs a score strictly above the old one, so 120 against 120 stays in the normal
  // block. The distance equals the computed currency less the score: 62 less 12 gives 50, and 57
  // less 57 gives 0.
  const Case cases[] = {
      {"below the best", Finished(57.0f, 120.0f, 57), false, "57", "120", "0", "+ 57"},
      {"above the best", Finished(130.0f, 120.0f, 130), true, "130", "authored", "0", "+ 130"},
      {"equal to the best is no new best", Finished(120.0f, 120.0f, 120), false, "120", "120", "0", "+ 120"},
      {"ten seconds and a score of 12", Finished(12.0f, 300.0f, 62), false, "12", "300", "50", "+ 62"},
      {"nothing earned", Finished(0.0f, 0.0f, 0), false, "0", "0", "0", "+ 0"},
  };
  for (const Case& c : cases) {
    // Each case needs its own screen because the currency adds up over credits. With a shared one
    // the second case would show 57 + 130 = 187 instead of 130.
    GameOverScene screen;
    screen.Start();
    GameOverScene::Credit(c.run);
    EXPECT_EQ(screen.scoreBlock->ActiveSelf(), !c.newBest) << c.name;
    EXPECT_EQ(screen.newBestBlock->ActiveSelf(), c.newBest) << c.name;
    if (c.newBest) {
      EXPECT_EQ(screen.newBestText->Text(), c.score) << c.name;
      EXPECT_EQ(screen.scoreText->Text(), "authored") << c.name;
    } else {
      EXPECT_EQ(screen.scoreText->Text(), c.score) << c.name;
      EXPECT_EQ(screen.bestText->Text(), c.best) << c.name;
      EXPECT_EQ(screen.newBestText->Text(), "authored") << c.name;
    }
    EXPECT_EQ(screen.distanceText->Text(), c.distance) << c.name;
    EXPECT_EQ(screen.currencyText->Text(), c.currency) << c.name;
  }
}

TEST(GameOverScreenTest, TheAdvertsSecondCreditAddsTheRunsCurrencyAgainAndTheTitleScreenStartsTheTotalAfresh) {
  GameOverScene screen;
  screen.Start();
  const SessionData run = Finished(30.0f, 100.0f, 40);
  GameOverScene::Credit(run);
  EXPECT_EQ(screen.currencyText->Text(), "+ 40");
  // The same session is raised a second time, as after a watched advert. Its currency is added to
  // the sum, 40 + 40 = 80, while the scores are simply written again.
  GameOverScene::Credit(run);
  EXPECT_EQ(screen.currencyText->Text(), "+ 80");
  EXPECT_EQ(screen.scoreText->Text(), "30") << "the score texts stay the same";

  // Clears the sum, so the next credit starts from 0 and shows 40; without this it would go on
  // from 80 and show 120.
  GameManager::OnTitleScreen.Raise();
  EXPECT_EQ(screen.brain->TotalCurrencyGained(), 0);
  GameOverScene::Credit(run);
  EXPECT_EQ(screen.currencyText->Text(), "+ 40");
}

TEST(GameOverScreenTest, ScoresKeepOnlyTheirWholePartAndHugeFiguresStayInRange) {
  GameOverScene screen;
  screen.Start();
  // The fraction is cut off and not rounded, so 99.9 shows as 99 and 150.7 as 150.
  GameOverScene::Credit(Finished(99.9f, 150.7f, 99));
  EXPECT_EQ(screen.scoreText->Text(), "99");
  EXPECT_EQ(screen.bestText->Text(), "150");
  // The sum already holds 99, and this is the largest 32-bit signed value. A plain addition would
  // overflow, which is undefined for signed integers in C++, so the sum has to stop at the
  // maximum.
  GameOverScene::Credit(Finished(99.9f, 150.7f, 2147483647));
  EXPECT_EQ(screen.currencyText->Text(), "+ 2147483647") << "the running total saturates";
}

TEST(GameOverScreenTest, AHiddenScreenIgnoresCredits) {
  GameOverScene screen;
  screen.Start();
  // A credit raised while the canvas is off is lost and is not made up for when the canvas
  // returns, so the screen must be active before the currency is credited.
  screen.canvas.GetObject().SetActive(false);
  GameOverScene::Credit(Finished(30.0f, 100.0f, 40));
  screen.canvas.GetObject().SetActive(true);
  EXPECT_EQ(screen.currencyText->Text(), "authored");
  EXPECT_EQ(screen.brain->TotalCurrencyGained(), 0);
}

TEST(GameOverScreenTest, EveryMissingReferenceIsReportedWhenCreatedInOrderAndTheScreenGoesOn) {
  // The capture starts before the component is created, so messages written during creation are
  // caught as well.
  engine::LogCapture log;
  engine::Scene scene;
  auto& brain = engine::UIBuilder::CreateCanvas(scene, "GameOverCanvas").GetObject().AddComponent<GameoverUIBrain>();
  scene.Load();
  scene.Frame();
  const std::vector<std::string> expected = {
      "No score UI attached to the gameobject",
      "No text mesh pro component for best score UI referenced in the inspector !",
      "No text mesh pro component for score UI referenced in the inspector !",
      "No text mesh pro component for traveled distance referenced in the inspector !",
      "No new best score UI attached to the gameobject",
      "No text mesh pro component for new best score UI referenced in the inspector !",
      "No text mesh pro component for currency gain UI referenced in the inspector !",
  };
  // Comparing whole lists also fails on an extra, repeated or reordered message, so the order in
  // which the references are checked is part of the contract.
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), expected);
  GameOverScene::Credit(Finished(30.0f, 100.0f, 40));
  // The sum grows although there is no label to write to, so a missing reference must skip its own
  // text and not the whole credit.
  EXPECT_EQ(brain.TotalCurrencyGained(), 40);
}

// The in-run counter beside the real game flow, which it reads every frame.
struct DistanceScene {
  DistanceScene() {
    flow = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    flow->m_mainMenuCanvas = &scene.CreateObject("MainMenuCanvas");
    flow->m_inGameCanvas = &canvas.GetObject();
    flow->m_gameOverCanvas = &scene.CreateObject("GameOverCanvas");
    counter = &engine::UIBuilder::CreateLabel(canvas.GetObject(), "Distance", RectLayout::Centered({300, 80}), "authored");
    handler = &counter->GetObject().AddComponent<TraveledDistanceFeedbackHandler>();
    handler->m_traveledDistanceText = counter;
    handler->m_speedMultiplier = 2.5f;
  }
  // The culture is shared by the whole process. Without this reset, a test that runs after the
  // French case would get decimal commas.
  ~DistanceScene() { engine::Culture::SetCurrent(engine::Culture::Invariant()); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }

  engine::Scene scene;
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "InGameCanvas");
  GameManager* flow = nullptr;
  engine::Label* counter = nullptr;
  TraveledDistanceFeedbackHandler* handler = nullptr;
};

TEST(GameOverScreenTest, TheInRunDistanceHasTwoDecimalsInTheCulturesFormAndFreezesWhenTheRunEnds) {
  struct Case {
    const char* culture;
    const char* shown;
  };
  // 30 frames of 1/60 s: half a second of run time, at 2.5 units per second.
  const Case cases[] = {{"en-US", "1.25"}, {"fr-FR", "1,25"}, {"", "1.25"}};
  for (const Case& c : cases) {
    // The culture is set before the scene is built, and it is put back when run goes out of scope
    // at the end of each pass.
    engine::Culture::SetCurrent(engine::Culture::FromName(c.culture));
    DistanceScene run;
    run.scene.Load();
    // These frames pass before StartGame, so they must neither change the text nor count towards
    // the distance.
    run.Frames(5);
    EXPECT_EQ(run.counter->Text(), "authored") << "the title screen keeps the last text";
    run.flow->StartGame();
    run.Frames(30);
    EXPECT_EQ(run.counter->Text(), c.shown) << c.culture;
    run.flow->GameOver();
    // Had run time gone on, these 30 frames would have brought the figure to 2.50. The unchanged
    // text shows that it stopped with the run.
    run.Frames(30);
    EXPECT_EQ(run.counter->Text(), c.shown) << c.culture;
  }
}

TEST(GameOverScreenTest, ADistanceCounterWithoutItsLabelSaysSoOnItsFirstFrame) {
  engine::LogCapture log;
  DistanceScene run;
  // The constructor has already wired the label, so it is taken away here, before the scene loads
  // and the handler gets its first frame.
  run.handler->m_traveledDistanceText.Reset();
  run.scene.Load();
  run.scene.Frame();
  run.flow->StartGame();
  run.Frames(3);
  // Four frames have run by now, one on the title screen and three in the run, yet a single
  // message is expected, so the handler must not report again on later frames.
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR),
            std::vector<std::string>{"No text mesh pro component attached to the gameobject !"});
}

}  // namespace
}  // namespace game
