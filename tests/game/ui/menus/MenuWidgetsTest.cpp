/*
 * Drives the small menu widgets through a real scene: click sounds, two-state captions, buttons
 * that stay inert for a while, the version caption, the sliding main buttons and the currency
 * counter. Each test builds a menu, adds and configures its widgets, and only then calls Start,
 * which loads the scene and plays one frame. After that it clicks, raises static events or lets
 * frames pass, and reads captions, positions, sound counts or logged errors. The currency tests
 * use a fixture that also points the save data at a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GeneralEvents.h"
#include "game/economy/CurrencyManager.h"
#include "game/progression/GameState.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/SaveSystem.h"
#include "game/ui/menus/AppVersionTracker.h"
#include "game/ui/menus/BinaryStateButton.h"
#include "game/ui/menus/CurrencyListener.h"
#include "game/ui/menus/MainButtonsDisplay.h"
#include "game/ui/menus/TemporaryButtonDisabler.h"
#include "game/ui/menus/UIButtonFeedback.h"
#include "support/TempDir.h"
#include "tests/game/progression/CatalogueBuilder.h"

namespace game {
namespace {

using engine::RectLayout;

// Counts the two click sounds the sound map would play.
class ClickSounds : public engine::Component {
public:
  int clicks = 0;
  int cancels = 0;

protected:
  // The counter hears the same static events as any other listener, so a test sees the sound
  // requests without playing audio.
  void OnEnabled() override {
    Listen<&ClickSounds::Clic>(UIButtonFeedback::OnButtonClicSFX);
    Listen<&ClickSounds::Cancel>(UIButtonFeedback::OnButtonCancelSFX);
  }

private:
  void Clic() { ++clicks; }
  void Cancel() { ++cancels; }
};

// A menu canvas in a scene of its own; widgets are added by each test before Start.
struct MenuScene {
  void Start() {
    scene.Load();
    scene.Frame();
  }
  engine::Button& NewButton(const std::string& name, std::string_view caption = "Caption") {
    return engine::UIBuilder::CreateButton(canvas.GetObject(), name, RectLayout::Centered({300, 120}), caption);
  }
  void Seconds(float seconds) {
    // Time is counted in frames of a sixtieth of a second. The added half rounds to the nearest
    // frame: 0.5 s gives 30.5, cut to 30, and a product that lands just under a whole number
    // doesn't lose a frame.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) scene.Frame();
  }

  // The canvas and the sound counter are references into this scene and are initialised from it,
  // so it must stay declared before them.
  engine::Scene scene;
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "MainMenuCanvas");
  ClickSounds& sounds = scene.CreateObject("SoundMap").AddComponent<ClickSounds>();
};

TEST(MenuWidgetsTest, EachFeedbackTypeRaisesItsOwnSoundOnAClickAndNoneIsSilent) {
  struct Case {
    const char* name;
    UIButtonFeedback::FeedbackType type;
    int clicks;
    int cancels;
  };
  const Case cases[] = {
      {"none", UIButtonFeedback::FeedbackType::NONE, 0, 0},
      {"clic", UIButtonFeedback::FeedbackType::CLIC, 1, 0},
      {"cancel", UIButtonFeedback::FeedbackType::CANCEL, 0, 1},
  };
  for (const Case& c : cases) {
    // A new menu for each case starts both counters at 0, so the expected counts belong to one
    // click alone.
    MenuScene menu;
    engine::Button& button = menu.NewButton("Play");
    button.GetObject().AddComponent<UIButtonFeedback>().m_feedbackType = c.type;
    menu.Start();
    button.Click();
    EXPECT_EQ(menu.sounds.clicks, c.clicks) << c.name;
    EXPECT_EQ(menu.sounds.cancels, c.cancels) << c.name;
  }
}

TEST(MenuWidgetsTest, ANewFeedbackClicksAndAHiddenOneIsSilent) {
  MenuScene menu;
  engine::Button& button = menu.NewButton("Play");
  auto& feedback = button.GetObject().AddComponent<UIButtonFeedback>();
  EXPECT_EQ(feedback.m_feedbackType, UIButtonFeedback::FeedbackType::CLIC);
  menu.Start();
  button.Click();
  // Only the feedback component is switched off; the button itself still takes the second click.
  // The total therefore stays at the 1 from the first click.
  feedback.SetEnabled(false);
  button.Click();
  EXPECT_EQ(menu.sounds.clicks, 1);
}

TEST(MenuWidgetsTest, AFeedbackWithoutAButtonSaysSoAndDoesNothing) {
  engine::LogCapture log;
  MenuScene menu;
  // A label's object carries no button, which is the condition the error message reports.
  engine::Label& label = engine::UIBuilder::CreateLabel(menu.canvas.GetObject(), "Title", RectLayout::Centered({300, 80}), "");
  auto& feedback = label.GetObject().AddComponent<UIButtonFeedback>();
  menu.Start();
  feedback.PlayButtonFeedback();  // still callable; the missing button only means no click reaches it
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR),
            std::vector<std::string>{"This script must be attached with a button component to work properly!"});
}

TEST(MenuWidgetsTest, APlainTwoStateButtonKeepsItsAuthoredCaptionUntilItsFirstClickWritesOff) {
  MenuScene menu;
  engine::Button& button = menu.NewButton("Option", "Sound");
  auto& twoState = button.GetObject().AddComponent<BinaryStateButton>();
  twoState.m_buttonText = button.GetObject().FindChild("Caption")->GetComponent<engine::Label>();
  // The listener holds a reference to the component, which is valid because both live on the same
  // object in the same scene.
  button.AddPersistentListener([&twoState] { twoState.SwitchState(); });
  menu.Start();
  EXPECT_EQ(twoState.m_buttonText->Text(), "Sound");
  // The widget starts in the on state without writing it to the caption, so the first click turns
  // it off. Three clicks give off, on, off, which is also why IsOn is false at the end.
  const char* captions[] = {"OFF", "ON", "OFF"};
  for (const char* caption : captions) {
    button.Click();
    EXPECT_EQ(twoState.m_buttonText->Text(), caption);
  }
  EXPECT_FALSE(twoState.IsOn());
}

TEST(MenuWidgetsTest, AShownButtonStaysInertForItsAuthoredTimeOfGameTime) {
  struct Case {
    float disableTime;
    float after;
    bool interactable;
  };
  // With a wait of 1 s, 30 more frames leave the button inert and 60 release it; a wait of 0.25 s
  // needs 15. The zero wait is already over when Start returns.
  const Case cases[] = {{1.0f, 0.0f, false}, {1.0f, 0.5f, false}, {1.0f, 1.0f, true}, {0.25f, 0.25f, true}, {0.0f, 0.0f, true}};
  // `after` counts from the end of the first frame, which already resumes a wait of 0.
  for (const Case& c : cases) {
    MenuScene menu;
    engine::Button& button = menu.NewButton("Replay");
    button.GetObject().AddComponent<TemporaryButtonDisabler>().m_interactabilityDisableTime = c.disableTime;
    menu.Start();
    menu.Seconds(c.after);
    EXPECT_EQ(button.IsInteractable(), c.interactable) << c.disableTime << " s, after " << c.after;
  }
}

TEST(MenuWidgetsTest, HidingTheButtonDuringItsWaitKeepsItInertUntilTheNextShowingStartsANewWait) {
  MenuScene menu;
  engine::Button& button = menu.NewButton("Replay");
  button.GetObject().AddComponent<TemporaryButtonDisabler>();
  menu.Start();
  menu.Seconds(0.5f);
  button.GetObject().SetActive(false);
  // Two seconds is longer than the whole wait, so a wait that kept running while hidden would have
  // released the button by now.
  menu.Seconds(2.0f);
  EXPECT_FALSE(button.IsInteractable());
  button.GetObject().SetActive(true);
  // Half a second had passed before the hiding. If the old wait were continued, this half second
  // would complete it and the button would already respond.
  menu.Seconds(0.5f);
  EXPECT_FALSE(button.IsInteractable()) << "a new wait of a whole second";
  menu.Seconds(0.5f);
  EXPECT_TRUE(button.IsInteractable());

  // With the time scale at 0 the 180 frames below add no game time, so the wait started by this
  // new showing can't end.
  menu.scene.GetTime().SetTimeScale(0.0f);
  button.GetObject().SetActive(false);
  button.GetObject().SetActive(true);
  menu.Seconds(3.0f);
  EXPECT_FALSE(button.IsInteractable()) << "the wait is in game time";
}

TEST(MenuWidgetsTest, ADisablerWithoutAButtonSaysSoWithItsObject) {
  engine::LogCapture log;
  MenuScene menu;
  engine::SceneObject& object = engine::UIBuilder::CreateRect(menu.canvas.GetObject(), "Empty", RectLayout::Stretch()).GetObject();
  object.AddComponent<TemporaryButtonDisabler>();
  menu.Start();
  menu.Seconds(2.0f);
  ASSERT_EQ(log.Messages(engine::LogChannel::ERROR), std::vector<std::string>{"No button component attached to the gameobject"});
  // The message list holds only texts, so the entries are searched for the object the error names.
  // The assertion above ensures that exactly one error is there to check.
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.channel == engine::LogChannel::ERROR) {
      EXPECT_EQ(entry.context, &object);
    }
  }
}

TEST(MenuWidgetsTest, TheVersionCaptionReadsVersionAndTheApplicationsVersion) {
  // Product name and version are shared by the whole process, so the old values are kept here and
  // written back at the end for the tests that follow.
  const std::string productName = engine::AppInfo::ProductName();
  const std::string version = engine::AppInfo::Version();
  engine::AppInfo::SetProduct("Bladewood", "1.0.3");
  MenuScene menu;
  engine::Label& caption = engine::UIBuilder::CreateLabel(menu.canvas.GetObject(), "Version", RectLayout::Centered({300, 80}), "");
  caption.GetObject().AddComponent<AppVersionTracker>().m_versionText = &caption;
  menu.Start();
  EXPECT_EQ(caption.Text(), "Version 1.0.3");
  engine::AppInfo::SetProduct(productName, version);
}

TEST(MenuWidgetsTest, EveryShopOpeningMovesTheMainButtonsFurtherRightAndAClosingBringsThemHome) {
  struct Case {
    int openings;
    bool closed;
    float x;
  };
  // Each opening adds 1000 to x: from 100 to 1100, then 2100. A closing returns to the authored
  // 100 however many openings came before, and without one it changes nothing. The y of -50 must
  // stay as it is throughout.
  const Case cases[] = {{1, false, 1100.0f}, {2, false, 2100.0f}, {2, true, 100.0f}, {0, true, 100.0f}};
  for (const Case& c : cases) {
    MenuScene menu;
    engine::RectTransform& block =
        engine::UIBuilder::CreateRect(menu.canvas.GetObject(), "MainButtons", RectLayout::Centered({600, 800}, {100.0f, -50.0f}));
    block.GetObject().AddComponent<MainButtonsDisplay>();
    menu.Start();
    for (int i = 0; i < c.openings; ++i) GeneralEvents::BroadcastCustomizationOpening();
    if (c.closed) GeneralEvents::BroadcastCustomizationClosing();
    EXPECT_EQ(block.AnchoredPosition(), (engine::Vector2{c.x, -50.0f})) << c.openings << " openings";
  }
}

// Keeps the save file of each test in its own temporary folder, and holds the catalogue that the
// game state manager points to without owning.
struct CurrencyCounterTest : ::testing::Test {
  CurrencyCounterTest() { engine::AppInfo::SetPersistentDataPath(folder.Path()); }
  ~CurrencyCounterTest() override {
    // The scene goes first, while the data path still leads to the temporary folder and the
    // catalogue still exists. Only then is the path reset.
    menu.reset();
    engine::AppInfo::ResetPersistentDataPath();
  }
  // A menu whose counter is enabled at load; with a game state manager it loads a new save of `balance`.
  void Start(bool withStateManager, std::int32_t balance = 0) {
    menu = std::make_unique<MenuScene>();
    if (withStateManager) {
      auto& manager = menu->scene.CreateObject("GameStateManager").AddComponent<GameStateManager>();
      manager.m_shopData = shop.get();
      manager.m_upgradeData = upgrades.get();
      // This has to agree with the false passed to Save below, so that the manager reads the file
      // in the form in which it was written.
      manager.m_maskSave = false;
      GameState saved;
      saved.SetNewSave(*shop, *upgrades);
      saved.m_hardCurrency = balance;
      // The file must be on disk before Start loads the scene, because that is when the manager
      // picks up the balance.
      SaveSystem::Save(saved, false);
    }
    // The starting text is one that no test expects, so a counter that was never written can't
    // pass for a correct one.
    counter = &engine::UIBuilder::CreateLabel(menu->canvas.GetObject(), "Currency", RectLayout::Centered({300, 80}), "authored");
    counter->GetObject().AddComponent<CurrencyListener>().m_currencyText = counter;
    menu->Start();
  }

  testing_support::TempDir folder;
  std::unique_ptr<ShopData> shop = testing::MakeShop({{"Weapons", {{1, 0}, {7, 100}}}});
  std::unique_ptr<UpgradeData> upgrades = testing::MakeUpgrades({{3, 3}}, {});
  std::unique_ptr<MenuScene> menu;
  engine::Label* counter = nullptr;
};

TEST_F(CurrencyCounterTest, BeforeTheGameStateIsLoadedTheCounterShowsZeroThenEachNewBalance) {
  Start(false);
  EXPECT_EQ(counter->Text(), "0");
  // No manager is present here, so the new text can only come from the value carried by the event.
  CurrencyManager::OnCurrencyChanged.Raise(250);
  EXPECT_EQ(counter->Text(), "250");
}

TEST_F(CurrencyCounterTest, EachShowingReadsTheLoadedBalanceAndAHiddenCounterHearsNothing) {
  Start(true, 480);
  EXPECT_EQ(counter->Text(), "480");
  counter->GetObject().SetActive(false);
  CurrencyManager::OnCurrencyChanged.Raise(75);  // the game state manager stores it
  EXPECT_EQ(counter->Text(), "480");
  // The event for 75 was missed while hidden, so showing 75 now proves that the counter reads the
  // stored balance again each time it is enabled.
  counter->GetObject().SetActive(true);
  EXPECT_EQ(counter->Text(), "75");
}

}  // namespace
}  // namespace game
