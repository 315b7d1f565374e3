/*
 * Builds the in-game display in a scene and drives it by raising the static events of the scoring,
 * combo, player and game classes, then checks label texts, gauge values and visibility. HudScene
 * wires the widgets in its constructor, its Start loads the scene and runs one frame, and its
 * static helpers raise the events. Score and multiplier reach their displays through the relay, so
 * switching the relay off cuts both. Changes to references or to the relay's enabled flag have to
 * come between construction and Start. Tables whose rows depend on what happened before build a
 * new HudScene per row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameManager.h"
#include "game/economy/ComboManager.h"
#include "game/economy/ScoreManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/ui/hud/ComboGaugeHandler.h"
#include "game/ui/hud/ComboMultiplierHandler.h"
#include "game/ui/hud/PerfectBlinker.h"
#include "game/ui/hud/UIComboValue.h"
#include "game/ui/hud/UIFxController.h"
#include "support/FlashCount.h"
#include "game/ui/hud/UIHealthValueHandler.h"
#include "game/ui/hud/UIManager.h"
#include "game/ui/hud/UIScoreText.h"
#include "game/ui/hud/UIScoreValue.h"

namespace game {
namespace {

using engine::RectLayout;

// Counts the enablings of the fire effect's object: each one is a start of the effect from its beginning.
class EffectStarts : public engine::Component {
public:
  // Stays 0 through load because the effect's object is switched off beforehand.
  int starts = 0;

protected:
  void OnEnabled() override { ++starts; }
};

// The in-game display as the authored scene lays it out: the relay, then every display on its own
// object of one canvas. The scoring components are not in it: tests raise their events.
struct HudScene {
  // Widgets get placeholder contents such as "authored", "-" and "7", so a test can tell a text
  // written by a component from one nobody touched.
  HudScene() {
    engine::SceneObject& hud = canvas.GetObject();
    relay = &scene.CreateObject("UIManager").AddComponent<UIManager>();

    engine::Label& rowLabel = engine::UIBuilder::CreateLabel(hud, "ScoreText", RectLayout::Centered({400, 80}), "authored");
    rowText = &rowLabel;
    rowLabel.GetObject().AddComponent<UIScoreText>();
    engine::Label& scoreLabel = engine::UIBuilder::CreateLabel(hud, "ScoreValue", RectLayout::Centered({400, 80}), "authored");
    scoreValue = &scoreLabel;
    scoreLabel.GetObject().AddComponent<UIScoreValue>();
    engine::Label& comboLabel = engine::UIBuilder::CreateLabel(hud, "ComboValue", RectLayout::Centered({400, 80}), "-");
    comboValue = &comboLabel;
    comboLabel.GetObject().AddComponent<UIComboValue>();

    engine::Slider& slider = engine::UIBuilder::CreateSlider(hud, "ComboGauge", RectLayout::Centered({400, 40}));
    gauge = &slider;
    // No test expects 0.5, so a gauge read at 0.25, 0.4 or 1 has been written since.
    slider.SetValue(0.5f);
    slider.GetObject().AddComponent<ComboGaugeHandler>();

    multiplierGroup = &engine::UIBuilder::CreateRect(hud, "Multiplier", RectLayout::Centered({200, 100})).GetObject();
    cross = &engine::UIBuilder::CreateLabel(*multiplierGroup, "Cross", RectLayout::Centered({50, 50}), "x");
    multiplierValue = &engine::UIBuilder::CreateLabel(*multiplierGroup, "Value", RectLayout::Centered({100, 50}), "7");
    // The handler sits beside the group it hides, not inside it. Hiding the group therefore leaves
    // the handler's own object active, and it can still hear the event that shows the group again.
    multiplier = &engine::UIBuilder::CreateRect(hud, "MultiplierHandler", RectLayout::Centered({10, 10}))
                      .GetObject()
                      .AddComponent<ComboMultiplierHandler>();
    multiplier->m_comboGameObject = multiplierGroup;
    multiplier->m_multiplierCross = cross;
    multiplier->m_multiplierValue = multiplierValue;

    health = &engine::UIBuilder::CreateRect(hud, "Health", RectLayout::Centered({200, 100})).GetObject().AddComponent<UIHealthValueHandler>();
    // Count and icon are children of the handler's object. They are hidden through their own
    // enabled flags, so the handler stays active and goes on listening.
    healthText = &engine::UIBuilder::CreateLabel(health->GetObject(), "Count", RectLayout::Centered({100, 50}), "");
    healthIcon = &engine::UIBuilder::CreateImage(health->GetObject(), "Icon", RectLayout::Centered({50, 50}));
    health->m_healthTextValue = healthText;
    health->m_healthIcon = healthIcon;

    fire = &engine::UIBuilder::CreateRect(hud, "FireFx", RectLayout::Stretch()).GetObject();
    fireStarts = &fire->AddComponent<EffectStarts>();
    // Has to happen before load: an effect active at load would count as a start, and the "no
    // rise" case expects 0.
    fire->SetActive(false);
    // The controller lives on an object of its own because the fire's object is switched off and
    // on under it.
    fx = &scene.CreateObject("FxController").AddComponent<UIFxController>();
    fx->m_fireFx = fire;

    perfectText = &engine::UIBuilder::CreateLabel(hud, "Perfect", RectLayout::Centered({300, 80}), "PERFECT").GetObject();
    blinker = &scene.CreateObject("PerfectBlinker").AddComponent<PerfectBlinker>();
    blinker->m_perfectText = perfectText;
  }
  // References and enabled flags changed before this call are what the components meet when they
  // load. The single frame is needed for work done on a first frame, such as the report of missing
  // references.
  void Start() {
    scene.Load();
    scene.Frame();
  }

  static void Score(const std::string& text, float score) { ScoreManager::OnScoreChanged.Raise(text, score); }
  // The second argument is fixed at 0 because these tests look at the count alone.
  static void Combo(int combo) { ComboManager::OnComboChanged.Raise(combo, 0.0f); }
  static void Multiplier(const std::string& text, float value) { ScoreManager::OnMultiplierChanged.Raise(text, value); }
  static void Health(int health) { TimingPlayer::OnBroadcastedPlayerCurrentHealth.Raise(health); }
  // Group and cross are switched separately, so both flags must be on; either one off counts as
  // hidden.
  bool MultiplierShown() const { return multiplierGroup->ActiveSelf() && cross->IsEnabled(); }

  // Declared before the canvas because members are initialized in declaration order and the canvas
  // is created inside this scene.
  engine::Scene scene;
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "InGameCanvas");
  // The pointers from here on own nothing. They refer to objects living in the scene and are
  // filled by the constructor.
  UIManager* relay = nullptr;
  engine::Label* rowText = nullptr;
  engine::Label* scoreValue = nullptr;
  engine::Label* comboValue = nullptr;
  engine::Slider* gauge = nullptr;
  engine::SceneObject* multiplierGroup = nullptr;
  engine::Label* cross = nullptr;
  engine::Label* multiplierValue = nullptr;
  ComboMultiplierHandler* multiplier = nullptr;
  UIHealthValueHandler* health = nullptr;
  engine::Label* healthText = nullptr;
  engine::Image* healthIcon = nullptr;
  engine::SceneObject* fire = nullptr;
  EffectStarts* fireStarts = nullptr;
  UIFxController* fx = nullptr;
  engine::SceneObject* perfectText = nullptr;
  PerfectBlinker* blinker = nullptr;
};

// No event is raised, so whatever changed came from load and the first frame. The two score texts
// lose their "authored" placeholder, while the combo and multiplier labels keep theirs.
TEST(InGameHudTest, BeforeAnyRunTheScoreReadsZeroTheRowTextIsEmptyAndTheMultiplierAndPerfectAreHidden) {
  HudScene hud;
  hud.Start();
  EXPECT_EQ(hud.scoreValue->Text(), "0");
  EXPECT_EQ(hud.rowText->Text(), "");
  EXPECT_FALSE(hud.MultiplierShown());
  EXPECT_EQ(hud.multiplierValue->Text(), "7") << "the authored value stays until the first reset";
  EXPECT_FALSE(hud.perfectText->ActiveSelf());
  EXPECT_EQ(hud.comboValue->Text(), "-");
}

TEST(InGameHudTest, TheScoreRelayWritesTheRowTextAsReceivedAndTheScoreInTheGeneralForm) {
  struct Case {
    float score;
    const char* shown;
  };
  // The general form keeps seven significant digits. 1234567 has exactly seven and prints in full;
  // 12345678 has eight, so it is rounded to 1.234568 and written with an exponent.
  const Case cases[] = {{0.0f, "0"}, {12.0f, "12"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}};
  HudScene hud;
  hud.Start();
  for (const Case& c : cases) {
    // The tags must come out unchanged: the row text is passed on without being stripped or
    // escaped.
    HudScene::Score("<b>Great</b>", c.score);
    EXPECT_EQ(hud.scoreValue->Text(), c.shown) << c.score;
    EXPECT_EQ(hud.rowText->Text(), "<b>Great</b>");
  }
}

TEST(InGameHudTest, TheComboLabelIsWrittenFromACountOfTwoAndKeepsTheLastCountAfterABreak) {
  struct Case {
    const char* name;
    std::vector<int> combos;
    const char* shown;
  };
  // Counts below 2 are skipped, not written as blanks. In {1, 2, 3, 0} the 1 is ignored, 2 and 3
  // are written, and the 0 leaves "3" standing.
  const Case cases[] = {
      {"a first kill leaves the label", {1}, "-"},
      {"a second kill writes it", {1, 2}, "2"},
      {"a break to 0 keeps the last count", {1, 2, 3, 0}, "3"},
      {"a new first kill after a break keeps it too", {1, 2, 0, 1}, "2"},
  };
  for (const Case& c : cases) {
    // A new scene for each row, since the label remembers the last count and would carry it into
    // the next row.
    HudScene hud;
    hud.Start();
    for (int combo : c.combos) HudScene::Combo(combo);
    EXPECT_EQ(hud.comboValue->Text(), c.shown) << c.name;
  }
}

TEST(InGameHudTest, TheHealthCounterShowsTheSparePointsAndHidesOnTheLastOne) {
  struct Case {
    int health;
    const char* shown;
    bool visible;
  };
  // The text is health minus one, and both widgets show while health is above 1. At health 1 the
  // spare count is 0 and they hide; at 0 the text still becomes "-1", but out of sight.
  const Case cases[] = {{3, "2", true}, {2, "1", true}, {1, "0", false}, {0, "-1", false}};
  HudScene hud;
  hud.Start();
  for (const Case& c : cases) {
    HudScene::Health(c.health);
    EXPECT_EQ(hud.healthText->Text(), c.shown) << c.health;
    EXPECT_EQ(hud.healthText->IsEnabled(), c.visible) << c.health;
    EXPECT_EQ(hud.healthIcon->IsEnabled(), c.visible) << c.health;
  }
}

TEST(InGameHudTest, AMultiplierWithARowTextShowsTheDisplayAndAnEmptyTextOnlyUpdatesTheValue) {
  HudScene hud;
  hud.Start();
  // The empty text comes first, while the display is still hidden from the start. After a showing,
  // this check could not tell an ignored event from one that showed the display.
  HudScene::Multiplier("", 3.0f);
  EXPECT_FALSE(hud.MultiplierShown());
  EXPECT_EQ(hud.multiplierValue->Text(), "3");

  HudScene::Multiplier("x2", 2.0f);
  EXPECT_TRUE(hud.MultiplierShown());
  EXPECT_EQ(hud.multiplierValue->Text(), "2");
  // Fractions are kept, while the whole value 2.0 above reads "2" without decimals.
  HudScene::Multiplier("x1.5", 1.5f);
  EXPECT_EQ(hud.multiplierValue->Text(), "1.5");
}

TEST(InGameHudTest, AHitAMissedStrikeOrTheGameOverHideTheMultiplierAndResetItToOne) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; it lets three events
    // of different classes share one table.
    void (*raise)();
    float gaugeAfter;  // the gauge was at 0.25
  };
  // All three events hide the display and write "1". They differ on the gauge: a hit and the game
  // over fill it to 1, while a missed strike leaves it at 0.25.
  const Case cases[] = {
      {"player hit", [] { TimingPlayer::OnPlayerHit.Raise(); }, 1.0f},
      {"missed strike", [] { UpgradableWeaponWithPerfect::OnMissedStrike.Raise(); }, 0.25f},
      {"game over", [] { GameManager::OnGameOver.Raise(); }, 1.0f},
  };
  for (const Case& c : cases) {
    HudScene hud;
    hud.Start();
    // Shows the display with a 4 first, so that hidden and "1" afterwards are real changes and not
    // the starting state.
    HudScene::Multiplier("x4", 4.0f);
    ScoreManager::OnBroadcastedComboGaugeLevel.Raise(0.25f);
    EXPECT_FLOAT_EQ(hud.gauge->Value(), 0.25f);
    c.raise();
    EXPECT_FALSE(hud.MultiplierShown()) << c.name;
    EXPECT_EQ(hud.multiplierValue->Text(), "1") << c.name;
    EXPECT_FLOAT_EQ(hud.gauge->Value(), c.gaugeAfter) << c.name;
  }
}

TEST(InGameHudTest, TheFireRestartsOnEveryRiseAboveOneKeepsBurningAtOneAndStopsOnlyAtTheGameOver) {
  struct Case {
    const char* name;
    std::vector<float> multipliers;
    int starts;
    bool burning;
  };
  // The fire starts on a value above 1. In {2, 3} the second value switches the effect's object
  // off and on again, giving 2 starts; in {2, 1} the 1 neither restarts nor stops it, so it stays
  // at 1 start and burning.
  const Case cases[] = {
      {"no rise", {1.0f}, 0, false},
      {"one rise", {2.0f}, 1, true},
      {"a second rise restarts it", {2.0f, 3.0f}, 2, true},
      {"a fall back to 1 leaves it burning", {2.0f, 1.0f}, 1, true},
  };
  for (const Case& c : cases) {
    HudScene hud;
    hud.Start();
    for (float value : c.multipliers) HudScene::Multiplier("x", value);
    EXPECT_EQ(hud.fireStarts->starts, c.starts) << c.name;
    EXPECT_EQ(hud.fire->ActiveSelf(), c.burning) << c.name;
    // Raised in each case, also where the fire never started: the game over must leave it off
    // either way.
    GameManager::OnGameOver.Raise();
    EXPECT_FALSE(hud.fire->ActiveSelf()) << c.name;
  }
}

// A multiplier rising every 0.1 s restarts the fire each time as authored; with the player's "Reduce
// flashing" the running fire restarts three times a second at most. The perfect text changes only
// with the run, whatever the option.
TEST(InGameHudTest, WithReducedFlashingTheFireRestartsThreeTimesASecondAtMost) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "as authored");
    // Set before the scene is built and, being declared first, destroyed after it, so the option
    // holds for the scene's whole life.
    testing_support::ReducedFlashingScope option(reduced);
    HudScene hud;
    // The callback below holds this by reference, so it must stay alive for as long as frames are
    // run.
    float multiplier = 2.0f;
    // Every 6 frames at 60 frames a second is one raise per 0.1 s. The increment comes before the
    // raise, so the values run 3, 4, 5 and so on, each above the last.
    hud.scene.CreateObject("Scoring").AddComponent<testing_support::EveryFrames>().Set(
        6, [&multiplier] { HudScene::Multiplier("x", multiplier += 1.0f); });
    hud.Start();
    // Raised before the first sample, so the perfect text is already shown when sampling begins
    // and its appearance is not counted as a change.
    GameManager::OnGameStart.Raise();
    // Both lists begin with a sample taken before the loop. A start on its first frame is then
    // seen as a change, and 120 frames give 121 samples.
    std::vector<int> starts{hud.fireStarts->starts};
    std::vector<bool> perfect{hud.perfectText->ActiveSelf()};
    for (int frame = 0; frame < 120; ++frame) {
      hud.scene.Frame();
      starts.push_back(hud.fireStarts->starts);
      perfect.push_back(hud.perfectText->ActiveSelf());
    }
    // One raise in 6 frames makes 60 / 6 = 10 restarts in a second as authored; the reduced option
    // caps that at 3. The 1/60 is the time between two samples.
    EXPECT_EQ(testing_support::MostChangesInASecond(starts, 1.0f / 60.0f), reduced ? 3 : 10);
    EXPECT_TRUE(hud.fire->ActiveSelf()) << "burning all along";
    EXPECT_EQ(testing_support::MostChangesInASecond(perfect, 1.0f / 60.0f), 0);
    // With no change in the samples, a true last one means the text was shown throughout.
    EXPECT_TRUE(perfect.back());
  }
}

TEST(InGameHudTest, TheGaugeFollowsTheLevelAndTheReadyIndicatorFollowsTheRun) {
  HudScene hud;
  hud.Start();
  ScoreManager::OnBroadcastedComboGaugeLevel.Raise(0.4f);
  EXPECT_FLOAT_EQ(hud.gauge->Value(), 0.4f);
  GameManager::OnGameStart.Raise();
  EXPECT_TRUE(hud.perfectText->ActiveSelf());
  GameManager::OnGameOver.Raise();
  EXPECT_FALSE(hud.perfectText->ActiveSelf());
  // The game over fills the gauge from 0.4 to 1, whatever level was broadcast last.
  EXPECT_FLOAT_EQ(hud.gauge->Value(), 1.0f);
}

TEST(InGameHudTest, AHiddenHudHearsNothing) {
  HudScene hud;
  hud.Start();
  // Hides the displays after they have started. The relay is on an object outside the canvas and
  // still runs, so the silence comes from the displays themselves no longer listening.
  hud.canvas.GetObject().SetActive(false);
  HudScene::Score("row", 40.0f);
  HudScene::Combo(5);
  HudScene::Multiplier("x2", 2.0f);
  HudScene::Health(3);
  // These are the texts left by Start: the "0" was written at load, the others are the authored
  // ones.
  EXPECT_EQ(hud.scoreValue->Text(), "0");
  EXPECT_EQ(hud.comboValue->Text(), "-");
  EXPECT_EQ(hud.multiplierValue->Text(), "7");
  EXPECT_EQ(hud.healthText->Text(), "");
}

TEST(InGameHudTest, WithoutItsRelayTheDisplaysHearNothingOfTheScoring) {
  HudScene hud;
  // Disabled before Start, so the relay never begins to listen. The raises below then find nobody
  // to pass the score and the multiplier on, and the displays keep their starting state.
  hud.relay->SetEnabled(false);
  hud.Start();
  HudScene::Score("row", 40.0f);
  HudScene::Multiplier("x2", 2.0f);
  EXPECT_EQ(hud.scoreValue->Text(), "0");
  EXPECT_FALSE(hud.MultiplierShown());
}

TEST(InGameHudTest, AMultiplierDisplayWithMissingReferencesSaysSoOnItsFirstFrameAndStillHidesWhatItHas) {
  // Declared before the scene so that it is already capturing when the components load.
  engine::LogCapture log;
  HudScene hud;
  // Empties the handler's reference alone; the cross label itself remains in the scene.
  hud.multiplier->m_multiplierCross.Reset();
  hud.Start();
  // Comparing the whole list also proves the message is logged once, not once per missing use or
  // frame.
  ASSERT_EQ(log.Messages(engine::LogChannel::ERROR), std::vector<std::string>{"Missing references in the inspector !"});
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.channel == engine::LogChannel::ERROR) {
      // The entry must carry the handler's object, which tells a reader of the log where the
      // reference is missing.
      EXPECT_EQ(entry.context, &hud.multiplier->GetObject());
    }
  }
  // Looks at the group directly because the handler no longer has a cross to switch, so
  // MultiplierShown would not tell what it did.
  EXPECT_FALSE(hud.multiplierGroup->ActiveSelf());
  HudScene::Multiplier("x2", 2.0f);
  EXPECT_EQ(hud.multiplierValue->Text(), "2");
}

}  // namespace
}  // namespace game
