/*
 * Builds a shop screen in a small scene, taps its buttons and tabs, and compares what they show
 * with what was written to disk. Start writes a save and makes the managers, AddShop adds the
 * screen, and loading the scene makes the shop buttons from buttonTemplate. Look then turns one
 * button into a short text, so a whole category can be compared at once. Flags that the template
 * reads and references that the shop reads have to be set before the scene loads. The shopObject,
 * brain and tabs pointers belong to the latest scene built.
 */
#include "game/ui/shop/CustomizationUIBrain.h"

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
#include "game/progression/GameStateManager.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "game/ui/shop/TabButton.h"
#include "tests/game/progression/CatalogueBuilder.h"
#include "tests/game/ui/shop/ShopTestScene.h"

namespace game {
namespace {

using Looks = std::vector<std::string>;

// An item priced 0 is owned in a new save, and the first item of a category is worn as well, so a
// fresh Weapons tab reads "1: [x]", "7: 100", "8: 250".
constexpr int SWORD = 1;  // free
constexpr int AXE = 7;    // 100
constexpr int SPEAR = 8;  // 250

// An object with a rectangle, as every widget has.
engine::SceneObject& Widget(engine::Scene& scene, const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject& object = scene.CreateObject(name, parent);
  object.AddComponent<engine::RectTransform>();
  return object;
}

class CustomizationShopTest : public ::testing::Test {
protected:
  // Item 1 of category 0 is the axe. Its picture and two different tints let a test notice if the
  // main and gradient colours were swapped or left unset. The catalogue already exists here,
  // because member initialisers run before the constructor's body.
  CustomizationShopTest() {
    BuyableObjectData& axe = *shop->m_shopCategories[0].m_content[1];
    axe.m_spriteKey = "axe";
    axe.m_mainColor = {0.2f, 0.4f, 0.6f, 1.0f};
    axe.m_gradientColor = {0.1f, 0.0f, 0.3f, 1.0f};
  }

  // The shop screen: title, three tabs (the first looks selected on show) and a list of buttons
  // cloned from the shop button template, everything bound as the scene's author binds it.
  void Start(const GameState& saved) {
    // Begin destroys the scene of an earlier Start, so a test can call Start in a loop. Pointers
    // kept from the earlier scene dangle until AddShop replaces them.
    engine::Scene& scene = world.Begin(saved);
    AddShop(scene);
    world.Load();
  }
  void AddShop(engine::Scene& scene) {
    shopObject = &Widget(scene, "Shop", nullptr);
    engine::SceneObject& title = Widget(scene, "Title", shopObject);
    engine::SceneObject& content = Widget(scene, "Content", shopObject);
    brain = &shopObject->AddComponent<CustomizationUIBrain>();
    // These references are filled in before the scene loads, because the shop makes its buttons
    // during the load and makes none if the catalogue, template or content is missing.
    brain->m_customizationData = shop.get();
    brain->m_buttonPrefab = &buttonTemplate;
    brain->m_scrollViewContent = &content;
    brain->m_shopTitle = &title.AddComponent<engine::Label>();
    // The old entries point into a scene that Begin has destroyed; without this, a second Start
    // would leave three dead tabs in front of the new ones.
    tabs.clear();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& tabObject = Widget(scene, "Tab" + std::to_string(i), shopObject);
      auto& image = tabObject.AddComponent<engine::Image>();
      auto& click = tabObject.AddComponent<engine::Button>();
      auto& tab = tabObject.AddComponent<TabButton>();
      tab.m_tabImageRef = &image;
      tab.m_isSelectedOnShow = i == 0;
      // A local copy is captured by value, so the listener stays tied to the brain of its own
      // scene even after the member points to a newer one.
      CustomizationUIBrain* shopBrain = brain;
      // One click runs two listeners: this one asks for the tint, the next fills the list.
      // Capturing the reference refers to the component itself, so the listener outlives this turn
      // of the loop.
      click.AddPersistentListener([&tab] { tab.SelectTab(); });
      click.AddPersistentListener([shopBrain, i] { shopBrain->FetchTabContent(i); });
      tabs.push_back(&tab);
    }
  }

  // Button i as the player sees it: "id: price" while locked, "id: [ ]" owned, "id: [x]" checked,
  // "hidden" beyond the category. A look that disagrees with the button's flags says so.
  std::string Look(std::size_t i) const {
    const CustomizationUIBrain::ShopButton& entry = brain->ShopButtons().at(i);
    // Tested before the flags are read, since a button beyond the category may still hold what an
    // earlier tab put there.
    if (!entry.m_button->ActiveSelf()) return "hidden";
    const BuyableObjectButton& button = *entry.m_buyableScript;
    const bool priceShown = button.m_currencyHolder->ActiveSelf();
    const bool boxShown = button.m_checkBox->ActiveSelf();
    // ActiveSelf is the object's own flag. The mark sits inside the box, so its flag can be on
    // while the hidden box keeps it out of sight; that case is caught below as " with a mark".
    const bool markShown = button.m_checkIcon->ActiveSelf();
    const std::string id = std::to_string(button.BuyableId()) + ": ";
    // Exactly one of price and box has to show. If both are on for the axe, the result is "7:
    // price and box both shown", which matches no expected look and names the trouble in the
    // failure message.
    if (priceShown == boxShown) return id + "price and box both " + (boxShown ? "shown" : "hidden");
    // From here on the box is the opposite of the price, so one comparison with the unlock flag
    // covers both displays.
    if (button.IsObjectUnlocked() != boxShown) return id + "box does not match the unlock";
    if (priceShown) return id + std::string(button.m_priceTextRef->Text()) + (markShown ? " with a mark" : "");
    if (button.IsChecked() != markShown) return id + "mark does not match the check state";
    return id + (markShown ? "[x]" : "[ ]");
  }
  Looks AllLooks() const {
    Looks looks;
    // Hidden buttons are listed too, so the result has one entry per button made, whatever the
    // category's size.
    for (std::size_t i = 0; i < brain->ShopButtons().size(); ++i) looks.push_back(Look(i));
    return looks;
  }
  std::string Title() const { return std::string(brain->m_shopTitle->Text()); }
  // The click goes through the engine's button, so the listener bound in the template is tested
  // along with ExecuteAction. An index with no button throws and fails the test.
  void Tap(std::size_t i) { brain->ShopButtons().at(i).m_button->GetComponent<engine::Button>()->Click(); }
  void TapTab(std::size_t i) { tabs.at(i)->GetObject().GetComponent<engine::Button>()->Click(); }
  std::vector<engine::Color> TabColours() const {
    std::vector<engine::Color> colours;
    for (const TabButton* tab : tabs) colours.push_back(tab->m_tabImageRef->GetColor());
    return colours;
  }
  // Hiding and showing the root also hides and shows the tabs and buttons below it, which is what
  // makes the shop return to its first category.
  void Reopen() {
    shopObject->SetActive(false);
    shopObject->SetActive(true);
  }
  static std::int32_t EquippedIn(const GameState& state, const std::string& category) {
    for (const GameState::EquipmentId& record : *state.m_equipmentIds) {
      if (record.m_categoryName == category) return record.m_value;
    }
    // No id in this catalogue is negative, so -1 cannot be mistaken for an equipped item.
    return -1;
  }

  // The categories hold 3, 2 and 1 items, so leaving Weapons gives one or two spare buttons that
  // must be hidden.
  std::unique_ptr<ShopData> shop = testing::MakeShop({{"Weapons", {{SWORD, 0}, {AXE, 100}, {SPEAR, 250}}},
                                                      {"Hats", {{20, 0}, {21, 500}}},
                                                      {"Capes", {{30, 0}}}});
  std::unique_ptr<UpgradeData> upgrades = testing::MakeUpgrades({}, {});
  // The test scene keeps references to both catalogues, so it has to be declared after them and
  // destroyed before them.
  testing::ShopTestScene world{*shop, *upgrades};
  // Copied into a button while the template builds it, so a change has no effect on buttons that
  // already exist; set it before Start.
  bool canUntoggleItself = false;
  // The shop button: picture, two tinted images, the price display and the check box with its mark.
  engine::Template buttonTemplate{"ShopButton", [this](engine::SceneObject& root) {
                                    engine::Scene& scene = root.GetScene();
                                    root.AddComponent<engine::RectTransform>();
                                    root.AddComponent<engine::Image>();
                                    auto& click = root.AddComponent<engine::Button>();
                                    auto& button = root.AddComponent<BuyableObjectButton>();
                                    // Each clone binds its own component, so a tap acts on the
                                    // button that was tapped.
                                    click.AddPersistentListener([&button] { button.ExecuteAction(); });
                                    button.m_canUntoggleItself = canUntoggleItself;
                                    button.m_spriteImageRef = &Widget(scene, "Picture", &root).AddComponent<engine::Image>();
                                    button.m_mainColorImageRef = &Widget(scene, "Main", &root).AddComponent<engine::Image>();
                                    button.m_gradientColorImageRef =
                                        &Widget(scene, "Gradient", &root).AddComponent<engine::Image>();
                                    engine::SceneObject& price = Widget(scene, "Price", &root);
                                    button.m_currencyHolder = &price;
                                    button.m_priceTextRef = &Widget(scene, "Amount", &price).AddComponent<engine::Label>();
                                    engine::SceneObject& box = Widget(scene, "CheckBox", &root);
                                    button.m_checkBox = &box;
                                    button.m_checkIcon = &Widget(scene, "CheckMark", &box);
                                  }};
  engine::SceneObject* shopObject = nullptr;
  CustomizationUIBrain* brain = nullptr;
  std::vector<TabButton*> tabs;
};

TEST_F(CustomizationShopTest, EachTabFillsItsButtonsAndHidesTheOnesTheCategoryDoesNotNeed) {
  Start(world.NewSave(0));
  // The categories need 3, 2 and 1 buttons; the largest number is made once, and the later child
  // count proves that no tab adds more.
  ASSERT_EQ(brain->ShopButtons().size(), 3u) << "as many buttons as the largest category";
  EXPECT_EQ(brain->m_scrollViewContent->Children().size(), 3u);
  // The order matters: the list shrinks from three buttons to one, then returns to Weapons, which
  // has to bring two hidden buttons back with the right data.
  const struct {
    int tab;
    const char* title;
    Looks looks;
  } cases[] = {
      {0, "Weapons", {"1: [x]", "7: 100", "8: 250"}},
      {1, "Hats", {"20: [x]", "21: 500", "hidden"}},
      {2, "Capes", {"30: [x]", "hidden", "hidden"}},
      {0, "Weapons", {"1: [x]", "7: 100", "8: 250"}},  // hidden buttons come back refilled
  };
  for (const auto& c : cases) {
    brain->FetchTabContent(c.tab);
    EXPECT_EQ(Title(), c.title) << c.tab;
    EXPECT_EQ(AllLooks(), c.looks) << c.tab;
  }
  EXPECT_EQ(brain->m_scrollViewContent->Children().size(), 3u) << "tabs reuse the buttons";
  // The last case left Weapons open, so button 1 is the axe that the constructor dressed. Its
  // colours are copied without arithmetic, so exact comparison works.
  const BuyableObjectButton& axe = *brain->ShopButtons()[1].m_buyableScript;
  EXPECT_EQ(axe.m_spriteImageRef->Sprite(), "axe");
  EXPECT_EQ(axe.m_mainColorImageRef->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(axe.m_gradientColorImageRef->GetColor(), (engine::Color{0.1f, 0.0f, 0.3f, 1.0f}));
}

TEST_F(CustomizationShopTest, ReopeningTheShopShowsTheFirstCategoryWithTheSavedCheckMarks) {
  // The worn item is not the first one, so a shop that simply checked its first button would fail.
  Start(world.NewSave(0, [this](GameState& state) {
    state.UnlockItem(AXE);
    state.EquipItem(AXE, *shop);
  }));
  EXPECT_EQ(AllLooks(), (Looks{"1: [ ]", "7: [x]", "8: 250"}));
  // Leaves the first category before reopening; otherwise the title would prove nothing.
  TapTab(2);
  EXPECT_EQ(Title(), "Capes");
  Reopen();
  EXPECT_EQ(Title(), "Weapons");
  EXPECT_EQ(AllLooks(), (Looks{"1: [ ]", "7: [x]", "8: 250"}));
}

TEST_F(CustomizationShopTest, BuyingAnItemChecksItUnchecksTheOneItReplacesAndSavesItAsTheCategorysEquipment) {
  // The balance equals the price, the edge where a purchase is still allowed: 100 - 100 leaves 0.
  Start(world.NewSave(100));
  Tap(1);
  EXPECT_EQ(AllLooks(), (Looks{"1: [ ]", "7: [x]", "8: 250"}));
  // Read back from the file, so a purchase that changed memory alone would not pass.
  const GameState disk = testing::ShopTestScene::OnDisk();
  EXPECT_EQ(disk.m_hardCurrency, 0);
  EXPECT_TRUE(disk.IsItemUnlocked(AXE));
  EXPECT_EQ(EquippedIn(disk, "Weapons"), AXE);
  EXPECT_EQ(world.SavesWritten(), 3) << "balance, unlock, equipment";
  Reopen();
  EXPECT_EQ(AllLooks(), (Looks{"1: [ ]", "7: [x]", "8: 250"}));
}

TEST_F(CustomizationShopTest, TappingAnOwnedItemEquipsItAndMovesTheCheckMark) {
  // The spear is owned but not worn, and the balance is 0: equipping must cost nothing and write a
  // single save.
  Start(world.NewSave(0, [](GameState& state) { state.UnlockItem(SPEAR); }));
  Tap(2);
  EXPECT_EQ(AllLooks(), (Looks{"1: [ ]", "7: 100", "8: [x]"}));
  EXPECT_EQ(EquippedIn(testing::ShopTestScene::OnDisk(), "Weapons"), SPEAR);
  EXPECT_EQ(world.SavesWritten(), 1);
}

TEST_F(CustomizationShopTest, TappingTheCheckedButtonKeepsTheEquipmentWhetherOrNotTheMarkGoes) {
  const struct {
    bool canUntoggleItself;
    const char* lookAfterTap;
  } cases[] = {{false, "1: [x]"}, {true, "1: [ ]"}};
  for (const auto& c : cases) {
    // Must come before Start, which builds the buttons that copy this flag.
    canUntoggleItself = c.canUntoggleItself;
    Start(world.NewSave(0));
    Tap(0);
    EXPECT_EQ(Look(0), c.lookAfterTap) << c.canUntoggleItself;
    EXPECT_EQ(EquippedIn(testing::ShopTestScene::OnDisk(), "Weapons"), SWORD) << c.canUntoggleItself;
    EXPECT_EQ(world.SavesWritten(), 1) << "the same equipment is saved again";
    Reopen();
    EXPECT_EQ(Look(0), "1: [x]") << "the mark is only a display: the sword is still worn";
  }
}

TEST_F(CustomizationShopTest, ATapOnALockedItemThePlayerCannotAffordChangesNothing) {
  // One short of the axe's price of 100.
  Start(world.NewSave(99));
  const GameState before = testing::ShopTestScene::OnDisk();
  const Looks looks = AllLooks();
  Tap(1);
  EXPECT_EQ(AllLooks(), looks);
  // A count of 0 also catches a write of identical contents, which comparing the two states would
  // miss.
  EXPECT_EQ(world.SavesWritten(), 0);
  EXPECT_EQ(testing::ShopTestScene::OnDisk(), before);
  EXPECT_EQ(world.Currency().CurrentHardCurrencyAmount(), 99);
}

TEST_F(CustomizationShopTest, ATabOutsideTheCatalogueIsReportedAndLeavesTheShopAsItWas) {
  Start(world.NewSave(0));
  // Starts from Hats rather than the first tab, so a fallback to tab 0 would show up as a changed
  // title.
  brain->FetchTabContent(1);
  const Looks looks = AllLooks();
  // The valid tabs are 0 to 2: one value lies just below, one just above and one far beyond.
  for (const int tab : {-1, 3, 42}) {
    // A new capture for each tab, so the single expected message can come from this call alone.
    engine::LogCapture log;
    brain->FetchTabContent(tab);
    const std::string message = "Cannot get the tab [" + std::to_string(tab) + "] : the category is out of bounds!";
    ASSERT_EQ(log.Messages(engine::LogChannel::ERROR), std::vector<std::string>{message});
    EXPECT_EQ(log.Entries()[0].context, shopObject) << "the shop's object is the context";
    EXPECT_EQ(Title(), "Hats");
    EXPECT_EQ(AllLooks(), looks);
  }
}

TEST_F(CustomizationShopTest, WithoutOneOfItsReferencesTheShopMakesNoButtons) {
  const struct {
    const char* missing;
    void (*clear)(CustomizationUIBrain&);
  } cases[] = {
      {"content", [](CustomizationUIBrain& b) { b.m_scrollViewContent.Reset(); }},
      {"catalogue", [](CustomizationUIBrain& b) { b.m_customizationData.Reset(); }},
      {"template", [](CustomizationUIBrain& b) { b.m_buttonPrefab.Reset(); }},
  };
  for (const auto& c : cases) {
    // Start cannot be used here: the reference has to be cleared after AddShop sets it and before
    // the load reads it.
    engine::Scene& scene = world.Begin(world.NewSave(0));
    AddShop(scene);
    // Taken before the clearing, since the "content" case removes the brain's own reference to it.
    engine::SceneObject* content = brain->m_scrollViewContent.Get();
    c.clear(*brain);
    engine::LogCapture log;
    world.Load();
    EXPECT_FALSE(brain->CanPopulateUI()) << c.missing;
    EXPECT_TRUE(brain->ShopButtons().empty()) << c.missing;
    EXPECT_TRUE(content->Children().empty()) << c.missing;
  }
}

TEST_F(CustomizationShopTest, WithoutAGameStateManagerTheButtonsKeepTheLookTheyWereAuthoredWith) {
  // A scene made without world.Begin has no managers. Being local, it is also destroyed before the
  // template its buttons came from.
  engine::Scene scene;  // the shop alone
  AddShop(scene);
  scene.Load();
  ASSERT_FALSE(GameStateManager::IsReady());
  // No frame has been played, so the buttons are already made by the load itself.
  const BuyableObjectButton& sword = *brain->ShopButtons()[0].m_buyableScript;
  EXPECT_EQ(sword.BuyableId(), SWORD) << "the data is shown all the same";
  EXPECT_FALSE(sword.IsObjectUnlocked());
  // Look would answer "1: price and box both shown" here, so the flags are read one by one.
  EXPECT_TRUE(sword.m_currencyHolder->ActiveSelf());
  EXPECT_TRUE(sword.m_checkBox->ActiveSelf());
  EXPECT_TRUE(sword.m_checkIcon->ActiveSelf());
}

TEST_F(CustomizationShopTest, TheChosenTabTakesTheSelectedTintAndTheOthersTheDefaultOne) {
  const engine::Color white = engine::Color::White();
  // AddShop sets neither tint, so both expected colours come from the tabs themselves.
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  Start(world.NewSave(0));
  EXPECT_EQ(TabColours(), (std::vector<engine::Color>{white, grey, grey}));
  TapTab(2);
  EXPECT_EQ(TabColours(), (std::vector<engine::Color>{grey, grey, white}));
  EXPECT_EQ(Title(), "Capes");
  tabs[2]->GetObject().SetActive(false);  // a hidden tab hears nothing
  TapTab(1);
  // Two tabs are white for now: tab 2 was hidden while selected and missed the change.
  EXPECT_EQ(TabColours(), (std::vector<engine::Color>{grey, white, white}));
  tabs[2]->GetObject().SetActive(true);
  // On being shown, tab 2 falls back to grey because it is not marked as selected on show; the
  // chosen tab 1 keeps its tint.
  EXPECT_EQ(TabColours(), (std::vector<engine::Color>{grey, white, grey}));
  Reopen();
  EXPECT_EQ(TabColours(), (std::vector<engine::Color>{white, grey, grey}));
  EXPECT_EQ(Title(), "Weapons");
}

}  // namespace
}  // namespace game
