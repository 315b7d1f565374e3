/*
 * Checks the upgrade screen from the catalogue entry to the saved purchase, with panels that build
 * their parts from templates and with parts placed by hand. AddPanel or the test itself adds the
 * screen between world.Begin and world.Load, since references are read and parts filled during the
 * load. Panel turns the parts into short texts, TapBuy clicks a part's button, and the results are
 * compared with the file on disk. Parts stand in catalogue order, tracks first and basic upgrades
 * after them, and the tests refer to them by that position.
 */
#include "game/ui/shop/UpgradeUIBrain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/player/TimingPlayer.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/shop/BasicUpgradableObjectButton.h"
#include "game/ui/shop/BasicUpgradeHandler.h"
#include "game/ui/shop/CellUpgradeHandler.h"
#include "game/ui/shop/DiscreteFillableGauge.h"
#include "game/ui/shop/FixedUpgradeUIBrain.h"
#include "game/ui/shop/UpgradableObjectButton.h"
#include "tests/game/progression/CatalogueBuilder.h"
#include "tests/game/ui/shop/ShopTestScene.h"

namespace game {
namespace {

using Parts = std::vector<std::string>;

constexpr int RANGE = 3;     // 5 steps: 0, 10, 20, 30, 40
constexpr int RECOVERY = 4;  // 3 steps: 0, 10, 20
constexpr int HEART = 200;   // costs 50

engine::SceneObject& Widget(engine::Scene& scene, const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject& object = scene.CreateObject(name, parent);
  object.AddComponent<engine::RectTransform>();
  return object;
}

// A button as the scene's author makes it: ExecuteAction bound to the click.
template <class ClickButton>
ClickButton& BuyButton(engine::SceneObject& parent) {
  // TapBuy finds the button by this name, so the two have to stay the same.
  engine::SceneObject& object = Widget(parent.GetScene(), "Buy", &parent);
  object.AddComponent<engine::Image>();
  auto& click = object.AddComponent<engine::Button>();
  auto& button = object.AddComponent<ClickButton>();
  click.AddPersistentListener([&button] { button.ExecuteAction(); });
  return button;
}

class UpgradePanelTest : public ::testing::Test {
protected:
  // The names and the heart's price appear in the expected texts. Entries 0 and 1 are the range
  // and recovery tracks, in the order given to MakeUpgrades.
  UpgradePanelTest() {
    upgrades->m_upgradeDataList[0]->m_name = "Range";
    upgrades->m_upgradeDataList[1]->m_name = "Recovery";
    upgrades->m_upgradeDataList[1]->m_spriteKey = "hourglass";
    BasicUpgradeData& heart = *upgrades->m_basicUpgradeDataList[0];
    heart.m_name = "Extra heart";
    heart.m_price = 50;
    heart.m_spriteKey = "heart";
  }

  // The panel built from the two templates, with the player who hears the health upgrade.
  void Start(const GameState& saved, const UpgradeData* panelData = nullptr) {
    engine::Scene& scene = world.Begin(saved);
    // The panel has to join the scene before the load, which is when it builds its parts.
    AddPanel(scene, panelData);
    world.Load();
  }
  UpgradeUIBrain& AddPanel(engine::Scene& scene, const UpgradeData* panelData) {
    auto& player = scene.CreateObject("Player").AddComponent<TimingPlayer>();
    // A plain pointer to the fixture's entry, which the upgrades catalogue owns. It tells the
    // player which basic upgrade adds health.
    player.m_basicHealthUpgradeData = upgrades->m_basicUpgradeDataList[0].get();
    // The local reference hides the member of the same name, hence this->.
    this->player = &player;
    engine::SceneObject& panel = Widget(scene, "UpgradePanel", nullptr);
    container = &Widget(scene, "Parts", &panel);
    brain = &panel.AddComponent<UpgradeUIBrain>();
    brain->m_containerReference = container;
    brain->m_upgradeCellGaugePrefab = &cellPartTemplate;
    brain->m_upgradeBasicPrefab = &basicPartTemplate;
    // Without a catalogue of its own the panel shares the one the game state manager uses. Passing
    // another lets a test make the two disagree.
    brain->m_upgradeData = panelData ? panelData : upgrades.get();
    return *brain;
  }

  // "name: lit/cells price" as the player sees a track, "disabled" when its button no longer responds.
  static std::string Describe(const CellUpgradeHandler& part) {
    // The part's references are used without a check, so parts built with bareParts must not be
    // described.
    const DiscreteFillableGauge& gauge = *part.m_cellGaugeReference;
    int lit = 0;
    // A lit cell is recognised by its exact alpha, which the gauge sets from this same constant.
    for (const auto& cell : gauge.Cells()) lit += cell->GetColor().a == DiscreteFillableGauge::ACTIVATED_STEP_ALPHA ? 1 : 0;
    // Whether the button responds is asked of the engine's button, the one a player would tap.
    const bool responds = part.m_upgradableObjectButtonReference->GetObject().GetComponent<engine::Button>()->IsInteractable();
    return part.m_upgradeText->Text() + ": " + std::to_string(lit) + "/" + std::to_string(gauge.Cells().size()) + " " +
           part.m_priceText->Text() + (responds ? "" : " disabled");
  }
  // "name: price xamount" for a basic upgrade.
  static std::string Describe(const BasicUpgradeHandler& part) {
    return part.m_upgradeTextReference->Text() + ": " + part.m_priceTextReference->Text() + " x" +
           part.m_totalValueAmountReference->Text();
  }
  Parts Panel() const {
    Parts parts;
    // Children come in the order they were added, and one without either handler adds no text.
    for (const engine::SceneObject* child : container->Children()) {
      if (const auto* cell = child->GetComponent<CellUpgradeHandler>()) parts.push_back(Describe(*cell));
      if (const auto* basic = child->GetComponent<BasicUpgradeHandler>()) parts.push_back(Describe(*basic));
    }
    return parts;
  }
  template <class Handler>
  Handler& Part(std::size_t i) const {
    // Position 0 is range, 1 recovery and 2 the heart. The handler type has to match the position,
    // because the pointer is used unchecked.
    return *container->Children().at(i)->GetComponent<Handler>();
  }
  bool TapBuy(std::size_t part) const {
    engine::SceneObject& buy = *container->Children().at(part)->FindChild("Buy");
    // The result says whether the button took the click, not whether anything was bought: a
    // disabled button gives false, a purchase refused for lack of money still gives true.
    return buy.GetComponent<engine::Button>()->Click();
  }
  GameState AtSteps(std::int32_t balance, int range, int recovery, int hearts = 0) const {
    // The records are reached by position, in the same order as the catalogue. The numbers are
    // captured by value and written into the state before it is saved.
    return world.NewSave(balance, [=](GameState& state) {
      (*state.m_upgradeIds)[0].m_step = range;
      (*state.m_upgradeIds)[1].m_step = recovery;
      (*state.m_basicUpgradeIds)[0].m_amount = hearts;
    });
  }

  // No test here opens the shop, but a new save and both managers need a catalogue of items too.
  std::unique_ptr<ShopData> shop = testing::MakeShop({{"Weapons", {{1, 0}}}});
  std::unique_ptr<UpgradeData> upgrades = testing::MakeUpgrades({{RANGE, 5}, {RECOVERY, 3}}, {HEART});
  // Keeps references to the two catalogues above, so it has to come after them.
  testing::ShopTestScene world{*shop, *upgrades};
  // Read while a part is being built, so it has to be set before the panel loads.
  bool bareParts = false;  // parts whose references are all left blank
  engine::Template gaugeCellTemplate{"Cell", [](engine::SceneObject& root) {
                                       root.AddComponent<engine::RectTransform>();
                                       root.AddComponent<engine::Image>();
                                     }};
  engine::Template cellPartTemplate{"CellPart", [this](engine::SceneObject& root) {
                                      engine::Scene& scene = root.GetScene();
                                      root.AddComponent<engine::RectTransform>();
                                      auto& part = root.AddComponent<CellUpgradeHandler>();
                                      // Leaves the handler alone on the part, with none of its
                                      // references set.
                                      if (bareParts) return;
                                      engine::SceneObject& gaugeObject = Widget(scene, "Gauge", &root);
                                      auto& gauge = gaugeObject.AddComponent<DiscreteFillableGauge>();
                                      // The gauge clones its cells from the other template, so a
                                      // track part is built in two stages: the part first, its
                                      // cells once the number of steps is known.
                                      gauge.m_imagePrefab = &gaugeCellTemplate;
                                      gauge.m_contentReference = &Widget(scene, "Cells", &gaugeObject);
                                      part.m_cellGaugeReference = &gauge;
                                      // The handler and the click share this one button: the
                                      // handler gives it the upgrade's id and the click buys that
                                      // upgrade.
                                      part.m_upgradableObjectButtonReference = &BuyButton<UpgradableObjectButton>(root);
                                      part.m_image = &Widget(scene, "Icon", &root).AddComponent<engine::Image>();
                                      part.m_upgradeText = &Widget(scene, "Name", &root).AddComponent<engine::Label>();
                                      part.m_priceText = &Widget(scene, "Price", &root).AddComponent<engine::Label>();
                                    }};
  engine::Template basicPartTemplate{"BasicPart", [this](engine::SceneObject& root) {
                                       engine::Scene& scene = root.GetScene();
                                       root.AddComponent<engine::RectTransform>();
                                       auto& part = root.AddComponent<BasicUpgradeHandler>();
                                       if (bareParts) return;
                                       part.m_upgradableObjectButtonReference = &BuyButton<BasicUpgradableObjectButton>(root);
                                       part.m_image = &Widget(scene, "Icon", &root).AddComponent<engine::Image>();
                                       part.m_upgradeTextReference = &Widget(scene, "Name", &root).AddComponent<engine::Label>();
                                       part.m_priceTextReference = &Widget(scene, "Price", &root).AddComponent<engine::Label>();
                                       part.m_totalValueAmountReference =
                                           &Widget(scene, "Amount", &root).AddComponent<engine::Label>();
                                     }};
  // Has no handler, to stand in for a part template that was set up wrongly.
  engine::Template plainTemplate{"Plain", [](engine::SceneObject& root) { root.AddComponent<engine::RectTransform>(); }};
  engine::SceneObject* container = nullptr;
  UpgradeUIBrain* brain = nullptr;
  TimingPlayer* player = nullptr;
};

TEST_F(UpgradePanelTest, EachTrackLightsOneCellPerStepReachedAndPricesTheNextStep) {
  // Step s lights s + 1 cells and shows the price of step s + 1. At range step 2 that is 3 of 5
  // cells and a price of 30. The last step has no next price, so the text becomes "Maxed!" and the
  // button is disabled.
  const struct {
    const char* what;
    int rangeStep;
    int recoveryStep;
    Parts panel;
  } cases[] = {
      {"new save", 0, 0, {"Range: 1/5 10", "Recovery: 1/3 10", "Extra heart: 50 x0"}},
      {"midway", 2, 1, {"Range: 3/5 30", "Recovery: 2/3 20", "Extra heart: 50 x0"}},
      {"last steps", 4, 2, {"Range: 5/5 Maxed! disabled", "Recovery: 3/3 Maxed! disabled", "Extra heart: 50 x0"}},
  };
  for (const auto& c : cases) {
    Start(AtSteps(1000, c.rangeStep, c.recoveryStep));
    EXPECT_EQ(Panel(), c.panel) << c.what;
    // The buttons must carry the ids of their own entries, or a tap would buy another upgrade.
    EXPECT_EQ(Part<CellUpgradeHandler>(0).m_upgradableObjectButtonReference->UpgradeId(), RANGE);
    EXPECT_EQ(Part<CellUpgradeHandler>(1).m_upgradableObjectButtonReference->UpgradeId(), RECOVERY);
    EXPECT_EQ(Part<CellUpgradeHandler>(1).m_image->Sprite(), "hourglass");
    EXPECT_EQ(Part<BasicUpgradeHandler>(2).m_upgradableObjectButtonReference->UpgradeId(), HEART);
    EXPECT_EQ(Part<BasicUpgradeHandler>(2).m_image->Sprite(), "heart");
  }
}

TEST_F(UpgradePanelTest, BuyingStepsLightsCellsUntilTheTrackIsMaxedAndItsButtonStopsResponding) {
  // Range starts at step 2, two purchases away from its end.
  Start(AtSteps(1000, 2, 0));
  // Step 3 costs 30 and step 4 costs 40, so the balance goes from 1000 to 970 and then 930. The
  // third tap meets a disabled button, so nothing is paid or saved.
  const struct {
    Parts panel;
    std::int32_t balance;
    int savedStep;
    bool clicked;
  } taps[] = {
      {{"Range: 4/5 40", "Recovery: 1/3 10", "Extra heart: 50 x0"}, 970, 3, true},
      {{"Range: 5/5 Maxed! disabled", "Recovery: 1/3 10", "Extra heart: 50 x0"}, 930, 4, true},
      {{"Range: 5/5 Maxed! disabled", "Recovery: 1/3 10", "Extra heart: 50 x0"}, 930, 4, false},
  };
  for (const auto& tap : taps) {
    EXPECT_EQ(TapBuy(0), tap.clicked);
    EXPECT_EQ(Panel(), tap.panel);
    const GameState disk = testing::ShopTestScene::OnDisk();
    EXPECT_EQ(disk.m_hardCurrency, tap.balance);
    // The saved step is one less than the number of lit cells, as steps count from 0.
    EXPECT_EQ(disk.GetUpgradeIndex(RANGE), tap.savedStep);
  }
}

TEST_F(UpgradePanelTest, AnUpgradeOfAnotherTrackOrABasicUpgradeLeavesAPartAsItWas) {
  Start(AtSteps(1000, 1, 0));
  // Buys recovery's step 1 for 10. Both tracks hear of the purchase, and range has to ignore an id
  // that is not its own.
  TapBuy(1);
  EXPECT_EQ(Panel(), (Parts{"Range: 2/5 20", "Recovery: 2/3 20", "Extra heart: 50 x0"}));
  // No part has the id 99.
  GameStateManager::OnUpgradeIncreased.Raise(99);
  // The id fits the range track but comes through the event for basic upgrades, so the track must
  // not take it as its own.
  GameStateManager::OnBasicUpgradeIncreased.Raise(RANGE);
  EXPECT_EQ(Panel(), (Parts{"Range: 2/5 20", "Recovery: 2/3 20", "Extra heart: 50 x0"}));
}

TEST_F(UpgradePanelTest, TheExtraHeartIsBoughtLikeAStepAndGivesTheNextRunOneMoreHealthPoint) {
  // 120 pays for two hearts at 50 and leaves 20, too little for a third.
  Start(AtSteps(120, 0, 0, 0));
  // The base health without hearts; the sums below start from it.
  ASSERT_EQ(player->MaxHealthPoint(), 2);
  // The save counts add up over the taps: two writes for the first heart, four after the second,
  // and still four after the refused one.
  const struct {
    std::int32_t balance;
    int hearts;
    int saves;  // balance, then amount; a refused tap writes nothing
  } taps[] = {{70, 1, 2}, {20, 2, 4}, {20, 2, 4}};
  for (const auto& tap : taps) {
    EXPECT_TRUE(TapBuy(2)) << "the basic part's button is never disabled";
    EXPECT_EQ(Panel()[2], "Extra heart: 50 x" + std::to_string(tap.hearts));
    const GameState disk = testing::ShopTestScene::OnDisk();
    EXPECT_EQ(disk.m_hardCurrency, tap.balance);
    EXPECT_EQ(disk.GetBasicUpgradeIndex(HEART), tap.hearts);
    EXPECT_EQ(world.SavesWritten(), tap.saves);
    // The maximum rises at once with each purchase, without waiting for a new run.
    EXPECT_EQ(player->MaxHealthPoint(), 2 + tap.hearts);
  }
  EXPECT_EQ(player->CurrentHealthPoint(), 2) << "the run under way keeps its health";
  // Starting a run fills the health to the new maximum: 2 + 2 hearts = 4.
  GameManager::OnGameStart.Raise();
  EXPECT_EQ(player->CurrentHealthPoint(), 4);
}

TEST_F(UpgradePanelTest, ABasicPartForAnEntryWithoutARecordShowsMinusOne) {
  // The panel's catalogue holds an entry that the game state manager's catalogue does not.
  std::unique_ptr<UpgradeData> panelData = testing::MakeUpgrades({}, {HEART, 201});
  panelData->m_basicUpgradeDataList[0]->m_name = "Heart";
  panelData->m_basicUpgradeDataList[1]->m_name = "Shield";
  // The save holds three hearts and was made from the fixture's catalogue, which has no entry 201.
  Start(AtSteps(0, 0, 0, 3), panelData.get());
  // The price reads 0 although the fixture's heart costs 50, because the panel shows its own
  // catalogue, where no price was set. The amount comes from the save: 3 for the heart, and -1
  // where there is no record.
  EXPECT_EQ(Panel(), (Parts{"Heart: 0 x3", "Shield: 0 x-1"}));
  EXPECT_EQ(BasicUpgradeHandler::GetBasicUpgradeAmount(201), -1);
}

TEST_F(UpgradePanelTest, MissingReferencesOfThePanelAreReportedAndWhatCanBeBuiltIsBuilt) {
  // The last column counts the parts still built: without the basic template the two tracks
  // remain, without the cell template the heart remains, and without the container or the data
  // there is nothing.
  const struct {
    const char* missing;
    void (*clear)(UpgradeUIBrain&);
    std::string error;
    std::size_t parts;
  } cases[] = {
      {"container", [](UpgradeUIBrain& b) { b.m_containerReference.Reset(); }, "The container reference is missing in the inspector !", 0},
      {"basic template", [](UpgradeUIBrain& b) { b.m_upgradeBasicPrefab.Reset(); },
       "The upgrade Basic part prefab reference is missing in the inspector !", 2},
      {"cell template", [](UpgradeUIBrain& b) { b.m_upgradeCellGaugePrefab.Reset(); },
       "The upgrade Cell Gauge part prefab reference is missing in the inspector !", 1},
      {"data", [](UpgradeUIBrain& b) { b.m_upgradeData.Reset(); }, "No Upgrade data referenced in the inspector !", 0},
  };
  for (const auto& c : cases) {
    engine::Scene& scene = world.Begin(AtSteps(0, 0, 0));
    // The reference is cleared after AddPanel has set it and before the load reads it, so Start
    // cannot be used.
    c.clear(AddPanel(scene, nullptr));
    engine::LogCapture log;
    world.Load();
    EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), std::vector<std::string>{c.error}) << c.missing;
    // Counted through the fixture's pointer, which stays usable when the panel's own reference to
    // the container is cleared.
    EXPECT_EQ(container->Children().size(), c.parts) << c.missing;
  }
}

TEST_F(UpgradePanelTest, APartTemplateWithoutItsHandlerIsReportedAndSkipped) {
  engine::Scene& scene = world.Begin(AtSteps(0, 0, 0));
  AddPanel(scene, nullptr).m_upgradeCellGaugePrefab = &plainTemplate;
  engine::LogCapture log;
  world.Load();
  // Parentheses give two copies of the message, one for each track in the catalogue. Braces would
  // mean something else.
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR),
            std::vector<std::string>(2, "No CellUpgradeHandler attached to the gameobject !"));
  // The failed tracks do not stop the basic part from being built after them.
  EXPECT_EQ(Panel(), (Parts{"Extra heart: 50 x0"}));
}

TEST_F(UpgradePanelTest, PartsWithoutTheirReferencesReportEachOneAndStillTakeTheirEntry) {
  bareParts = true;
  // Opened before Start, so that messages from the whole build and load are caught.
  engine::LogCapture log;
  Start(AtSteps(0, 4, 0));
  // The messages come in this order for one track part, and the full list is compared, so a
  // changed order of checks fails the test.
  const std::vector<std::string> cell = {
      "The reference to the cell gauge gameobject is missing !",
      "The reference to the upgradable object button gameobject is missing !",
      "The reference to the image component is missing !",
      "The reference to the upgrade text is missing !",
      "The reference to the price text is missing !",
  };
  const std::vector<std::string> basic = {
      "The upgradable button reference is missing in the inspector !",
      "The upgrade text reference is missing in the inspector !",
      "The price text reference is missing in the inspector !",
      "The reference to the image component is missing !",
  };
  // Two track parts and then one basic part: 5 + 5 + 4 = 14 messages.
  std::vector<std::string> expected = cell;
  expected.insert(expected.end(), cell.begin(), cell.end());
  expected.insert(expected.end(), basic.begin(), basic.end());
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), expected);
  // The entry and the counts are kept although there is nothing to show them on.
  EXPECT_EQ(Part<CellUpgradeHandler>(0).UpgradeWeaponData(), upgrades->m_upgradeDataList[0].get());
  // Range is at step 4, so five cells should be lit: 4 + 1.
  EXPECT_EQ(Part<CellUpgradeHandler>(0).AmountOfCellsToActivate(), 5);
  EXPECT_EQ(Part<BasicUpgradeHandler>(2).BasicUpgradeAmount(), 0);
  GameStateManager::OnUpgradeIncreased.Raise(RANGE);  // nothing to update, nothing to crash
}

TEST_F(UpgradePanelTest, PlacedPartsArePairedWithTheCatalogueByPosition) {
  // Part i shows entry i. With one track part for two entries, the range is shown and recovery is
  // left without a part. An empty list is reported, but the other list is still paired.
  const struct {
    const char* what;
    int cellParts;
    int basicParts;
    std::vector<std::string> errors;
    Parts panel;
  } cases[] = {
      {"one part per entry", 2, 1, {}, {"Range: 2/5 20", "Recovery: 1/3 10", "Extra heart: 50 x0"}},
      {"no cell parts", 0, 1, {"Cell upgrade parts list is null"}, {"Extra heart: 50 x0"}},
      {"no basic parts", 2, 0, {"Basic upgrade parts list is null"}, {"Range: 2/5 20", "Recovery: 1/3 10"}},
      {"a part short",
       1,
       1,
       {"FixedUpgradeUIBrain: 1 cell upgrade parts for 2 catalogue entries; only the first 1 are paired"},
       {"Range: 2/5 20", "Extra heart: 50 x0"}},
  };
  for (const auto& c : cases) {
    engine::Scene& scene = world.Begin(AtSteps(0, 1, 0));
    // This object is both the screen and the parent of the parts, so that Panel can read them as
    // it does for a built panel.
    container = &Widget(scene, "Parts", nullptr);
    auto& fixed = container->AddComponent<FixedUpgradeUIBrain>();
    fixed.m_upgradeData = upgrades.get();
    for (int i = 0; i < c.cellParts; ++i) {
      engine::SceneObject& part = scene.CreateObject("Cell" + std::to_string(i), container);
      // Runs the template's builder on an object that is already in the scene, so the part exists
      // before the load, as one placed by hand would.
      cellPartTemplate.Build(part);
      // The order of adding decides which entry a part gets, so it has to follow the catalogue.
      fixed.m_cellUpgradeParts.emplace_back(part.GetComponent<CellUpgradeHandler>());
    }
    for (int i = 0; i < c.basicParts; ++i) {
      engine::SceneObject& part = scene.CreateObject("Basic" + std::to_string(i), container);
      basicPartTemplate.Build(part);
      fixed.m_basicUpgradeParts.emplace_back(part.GetComponent<BasicUpgradeHandler>());
    }
    engine::LogCapture log;
    world.Load();
    // The load does the pairing and the reporting, so the capture is opened just before it. The
    // matching case expects an empty list, meaning no error at all.
    EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), c.errors) << c.what;
    EXPECT_EQ(Panel(), c.panel) << c.what;
  }
}

}  // namespace
}  // namespace game
