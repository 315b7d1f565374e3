/*
 * Exercises the debug components inside real scenes: each test builds its objects, wires their
 * public fields, loads the scene, then acts and reads the resulting state back. PanelScene
 * supplies the canvas, window and DebugMode panel that most tests share. The currency granter and
 * the collider switch are given no pointer to the panel, yet its requests reach them. Static
 * events and the data folder are process-wide, so the saving tests redirect that folder and
 * restore it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameManager.h"
#include "game/debug/DebugColliderSwitch.h"
#include "game/debug/DebugCurrencyGranter.h"
#include "game/debug/DebugMode.h"
#include "game/debug/FPSDisplay.h"
#include "game/economy/CurrencyManager.h"
#include "game/progression/GameState.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/SaveSystem.h"
#include "support/TempDir.h"
#include "tests/game/progression/CatalogueBuilder.h"

namespace game {
namespace {

using engine::RectLayout;

TEST(DebugToolsTest, TheFrameRateIsTheWholePartOfOneOverTheLastRealStep) {
  struct Case {
    float realStep;
    const char* shown;
  };
  // A headless frame of 1/60 s reads 59: 1 / (1/60 as a float) lies just under 60 and the fraction is dropped.
  const Case cases[] = {{0.021f, "47 FPS"}, {0.016f, "62 FPS"}, {0.04f, "25 FPS"}, {0.1f, "10 FPS"}, {1.0f / 60.0f, "59 FPS"}};
  engine::Scene scene;
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "DebugCanvas");
  engine::Label& label = engine::UIBuilder::CreateLabel(canvas.GetObject(), "FPS", RectLayout::Centered({200, 60}), "");
  auto& display = label.GetObject().AddComponent<FPSDisplay>();
  display.display_Text = &label;
  scene.Load();
  for (const Case& c : cases) {
    // The label is checked after a single frame of each length, so a value averaged over earlier
    // frames would fail.
    scene.Frame(c.realStep);
    EXPECT_EQ(label.Text(), c.shown) << c.realStep;
  }
  // The label reads 59 at this point, so seeing 47 after the next frame proves it was rewritten
  // while time stood still.
  scene.GetTime().SetTimeScale(0.0f);
  scene.Frame(0.021f);
  EXPECT_EQ(label.Text(), "47 FPS") << "real time runs while the game is frozen";
  EXPECT_EQ(display.avgFrameRate, 47);
  // 1/0.021 is about 47.62, so this field too holds the value after its fraction was dropped.
  EXPECT_FLOAT_EQ(display.current, 47.0f);
}

// The panel's window, 400 units wide, resting just beyond the right edge of its canvas.
struct PanelScene {
  // The member initialisers below run before this body, so the canvas exists here and the null
  // pointers are replaced for good.
  PanelScene() {
    window = &engine::UIBuilder::CreateRect(canvas.GetObject(), "Window",
                                            RectLayout::At({1.0f, 0.5f}, {400.0f, 0.0f}, {400.0f, 900.0f}));
    panel = &canvas.GetObject().AddComponent<DebugMode>();
    panel->m_windowRectTransform = window;
  }
  // Call this once, after a test has added its own components, so that they take part in the load
  // and the first frame.
  void Start() {
    scene.Load();
    scene.Frame();
  }
  // Must stay above canvas: members initialise in declaration order, and the canvas is created
  // inside this scene.
  engine::Scene scene;
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "DebugCanvas", 10);
  engine::RectTransform* window = nullptr;
  DebugMode* panel = nullptr;
};

TEST(DebugToolsTest, ThePanelSlidesInByItsWidthAndASecondShowReturnsItToItsAuthoredPlace) {
  PanelScene debug;
  debug.Start();
  EXPECT_FALSE(debug.panel->IsShown());
  // Show works as a toggle. The first call moves x from 400 to 400 - 400 = 0 and the next one
  // restores 400, both without a frame in between.
  debug.panel->Show();
  EXPECT_TRUE(debug.panel->IsShown());
  EXPECT_EQ(debug.window->AnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
  debug.panel->Show();
  EXPECT_FALSE(debug.panel->IsShown());
  EXPECT_EQ(debug.window->AnchoredPosition(), (engine::Vector2{400.0f, 0.0f}));
}

TEST(DebugToolsTest, RequestsWithoutListenersChangeNothingButThePanelsFlag) {
  PanelScene debug;
  debug.Start();
  // No granter exists in this scene, so the request has nobody to serve it and must simply return.
  debug.panel->GainHC(500);
  EXPECT_TRUE(debug.panel->IsPlayerColliderActivated());
  debug.panel->SetInvincible();
  EXPECT_FALSE(debug.panel->IsPlayerColliderActivated()) << "the first request is the invincible one";
  debug.panel->SetInvincible();
  EXPECT_TRUE(debug.panel->IsPlayerColliderActivated());
  EXPECT_FALSE(debug.panel->IsShown());
  EXPECT_EQ(debug.window->AnchoredPosition(), (engine::Vector2{400.0f, 0.0f}));
}

struct DebugGrantTest : ::testing::Test {
  DebugGrantTest() { engine::AppInfo::SetPersistentDataPath(folder.Path()); }
  ~DebugGrantTest() override {
    // The scene goes first, while the redirected path is still in force; left to member
    // destruction, it would outlive the reset on the next line.
    debug.reset();
    engine::AppInfo::ResetPersistentDataPath();
  }

  testing_support::TempDir folder;
  std::unique_ptr<ShopData> shop = testing::MakeShop({{"Weapons", {{1, 0}}}});
  std::unique_ptr<UpgradeData> upgrades = testing::MakeUpgrades({{3, 2}}, {});
  // Held by pointer so that a test can write a save file before the scene exists.
  std::unique_ptr<PanelScene> debug;
};

// Notes the run figures shown again with a gain (what fills the game-over screen).
class ComputedCurrencyWitness : public engine::Component {
public:
  int shown = 0;

protected:
  // The witness must be in the scene before it loads, otherwise a count of zero would prove
  // nothing.
  void OnEnabled() override { Listen<&ComputedCurrencyWitness::Shown>(CurrencyManager::OnComputedCurrency); }

private:
  void Shown(const SessionData&) { ++shown; }
};

TEST_F(DebugGrantTest, AGrantGoesThroughTheCurrencyManagerAndIsSavedWithoutShowingTheRunAgain) {
  GameState saved;
  saved.SetNewSave(*shop, *upgrades);
  saved.m_hardCurrency = 30;
  // Written before the scene loads, so the run starts from a balance of 30. The false matches
  // m_maskSave and the later Load call, which must all agree.
  SaveSystem::Save(saved, false);

  debug = std::make_unique<PanelScene>();
  engine::Scene& scene = debug->scene;
  auto& currency = scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
  currency.m_customizationData = shop.get();
  currency.m_UpgradeData = upgrades.get();
  auto& state = scene.CreateObject("GameStateManager").AddComponent<GameStateManager>();
  state.m_shopData = shop.get();
  state.m_upgradeData = upgrades.get();
  state.m_maskSave = false;
  scene.CreateObject("DebugCurrency").AddComponent<DebugCurrencyGranter>().m_currencyManager = &currency;
  auto& witness = scene.CreateObject("GameOverScreen").AddComponent<ComputedCurrencyWitness>();
  debug->Start();

  debug->panel->GainHC(1000);
  EXPECT_EQ(currency.CurrentHardCurrencyAmount(), 1030);
  // Reading the file again shows that the grant was stored, not just added in memory: 30 + 1000 =
  // 1030.
  EXPECT_EQ(SaveSystem::Load(false).m_hardCurrency, 1030);
  EXPECT_EQ(witness.shown, 0);
}

TEST(DebugToolsTest, TheColliderSwitchFollowsThePanelAndKeepsTheRequestAcrossRuns) {
  PanelScene debug;
  debug.scene.AddSystem<engine::PhysicsWorld>();
  engine::SceneObject& player = debug.scene.CreateObject("Character");
  auto& collider = player.AddComponent<engine::BoxCollider>();
  collider.SetTrigger(true);
  auto& colliderSwitch = player.AddComponent<DebugColliderSwitch>();
  debug.Start();

  // The event is raised directly, so no GameManager object is needed to begin a run.
  GameManager::OnGameStart.Raise();
  EXPECT_TRUE(collider.IsEnabled()) << "nothing requested yet: the collider is left alone";
  debug.panel->SetInvincible();
  EXPECT_FALSE(collider.IsEnabled());
  collider.SetEnabled(true);  // what the title screen does to the player
  // The collider was just enabled by hand, so finding it disabled afterwards shows that the run
  // start applied the remembered request again.
  GameManager::OnGameStart.Raise();
  EXPECT_FALSE(collider.IsEnabled()) << "the invincible request holds in the next run";
  // Flips the request back, and the collider returns at once without waiting for another run.
  debug.panel->SetInvincible();
  EXPECT_TRUE(collider.IsEnabled());
  EXPECT_TRUE(colliderSwitch.IsColliderRequested());
}

}  // namespace
}  // namespace game
