/*
 * Builds the customization shop panel, hangs the game's shop components on it and binds its
 * clicks. The widget tree is built first, and its named objects are then wired to the brain, the
 * two list helpers and the tabs. A tab click selects the tab, has the brain fetch that category,
 * then lets the helpers look at the list again. The click handlers hold Refs and test them when
 * they fire, so a destroyed target makes that step a no-op. The panel stays active while it is put
 * together and is hidden as the last step.
 */
#include "app/screens/ShopScreenBuilder.h"

#include <string>

#include "app/components/ButtonBinding.h"
#include "app/components/ItemNameLabels.h"
#include "app/components/PriceDimmer.h"
#include "app/components/SceneAssets.h"
#include "app/components/SceneHandles.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GeneralEventsSender.h"
#include "game/progression/ShopData.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "game/ui/shop/CustomizationUIBrain.h"
#include "game/ui/shop/ScrollViewDynamicContentPivot.h"
#include "game/ui/shop/ScrollViewElasticityRestrictor.h"
#include "game/ui/shop/TabButton.h"

namespace app {

namespace {

using Feedback = ButtonBinding::Feedback;

// The shop button's recipe: the authored tree, a BuyableObjectButton with its parts, the click bound.
const engine::Template& ShopButtonTemplate(const Screens& screens, SceneAssets& assets) {
  // The recipe captures `screens` by reference, so the authored screens must stay alive for as
  // long as the template can still be cloned. `named` is local to one run of the recipe, which
  // gives every clone its own parts.
  return assets.AddTemplate(screens.shopButton.name, [&screens](engine::SceneObject& root) {
    ScreenObjects named;
    WidgetTreeBuilder::BuildInto(screens.shopButton, root, named);
    auto& item = root.AddComponent<game::BuyableObjectButton>();
    item.m_currencyHolder = named.Object(Screens::ITEM_PRICE_HOLDER);
    item.m_priceTextRef = named.Get<engine::Label>(Screens::ITEM_PRICE);
    item.m_checkBox = named.Object(Screens::ITEM_CHECK_BOX);
    item.m_checkIcon = named.Object(Screens::ITEM_CHECK_MARK);
    item.m_spriteImageRef = named.Get<engine::Image>(Screens::ITEM_PICTURE);
    item.m_mainColorImageRef = named.Get<engine::Image>(Screens::ITEM_MAIN_COLOR);
    item.m_gradientColorImageRef = named.Get<engine::Image>(Screens::ITEM_GRADIENT_COLOR);
    // The click holds a Ref to the button of this very clone, so pressing one item acts on that
    // item and not on another copy of the template.
    const engine::Ref<game::BuyableObjectButton> target = item;
    ButtonBinding::Bind(root, Feedback::CLIC, [target] {
      if (game::BuyableObjectButton* button = target.Get()) button->ExecuteAction();
    });
  });
}

}  // namespace

ScreenObjects ShopScreenBuilder::Build(engine::SceneObject& canvas, const Screens& screens,
                                       const game::ShopData& catalogue, SceneAssets& assets,
                                       game::GeneralEventsSender& sender, const ScreenObjects& title,
                                       ScreenControls& controls) {
  ScreenObjects named;
  engine::SceneObject& panel = WidgetTreeBuilder::Build(screens.shop, canvas, named);
  const engine::Ref<engine::SceneObject> shown = panel;
  const engine::Ref<game::GeneralEventsSender> events = sender;

  auto& list = named.Get<engine::ScrollRect>(Screens::SHOP_LIST);
  auto& brain = panel.AddComponent<game::CustomizationUIBrain>();
  brain.m_customizationData = &catalogue;
  brain.m_buttonPrefab = &ShopButtonTemplate(screens, assets);
  brain.m_scrollViewContent = list.m_content->GetObject();
  brain.m_shopTitle = named.Get<engine::Label>(Screens::SHOP_TITLE);
  const engine::Ref<game::CustomizationUIBrain> shop = brain;

  engine::SceneObject& listObject = list.GetObject();
  auto& pivot = listObject.AddComponent<game::ScrollViewDynamicContentPivot>();
  pivot.m_contentTransform = list.m_content;
  pivot.m_viewportTransform = list.m_viewport;
  auto& restrictor = listObject.AddComponent<game::ScrollViewElasticityRestrictor>();
  restrictor.m_contentTransform = list.m_content;
  restrictor.m_viewportTransform = list.m_viewport;
  // A tab fills the list with another category: the helpers look at the new content again (at the
  // end of the frame, once it is laid out), as they do when the shop opens. The restrictor checks
  // when it is enabled, so it is enabled anew.
  const engine::Ref<game::ScrollViewDynamicContentPivot> pivotRef = pivot;
  const engine::Ref<game::ScrollViewElasticityRestrictor> restrictorRef = restrictor;
  // Holds two Refs by value, because it is copied into the tab clicks, which run long after Build
  // has returned.
  const auto recheckList = [pivotRef, restrictorRef] {
    if (game::ScrollViewDynamicContentPivot* target = pivotRef.Get()) target->AdaptPivot();
    if (game::ScrollViewElasticityRestrictor* target = restrictorRef.Get()) {
      target->SetEnabled(false);
      target->SetEnabled(true);
    }
  };

  // One tab per category, captioned with its name; the first looks selected, as the shop opens on it.
  engine::SceneObject& tabs = named.Object(Screens::SHOP_TABS);
  const auto& categories = catalogue.m_shopCategories;
  // As many columns as categories keeps the tabs on one row: four categories give four columns. A
  // tab strip without a grid is left as authored.
  if (auto* grid = tabs.GetComponent<engine::GridLayoutGroup>()) grid->SetColumnCount(static_cast<int>(categories.size()));
  for (std::size_t index = 0; index < categories.size(); ++index) {
    ScreenObjects tabParts;
    // The authored tab is copied so that its name and caption can change per category: index 0
    // becomes "Tab0", index 1 "Tab1". The parts go into their own ScreenObjects, since tabs share
    // the names of their inner nodes and would overwrite one another in `named`.
    ScreenNode node = screens.shopTab;
    node.name = "Tab" + std::to_string(index);
    node.text = categories[index].m_name;
    engine::SceneObject& tabObject = WidgetTreeBuilder::Build(node, tabs, tabParts);
    auto& tab = tabObject.AddComponent<game::TabButton>();
    tab.m_isSelectedOnShow = index == 0;
    tab.m_tabImageRef = tabObject.GetComponent<engine::Image>();
    const engine::Ref<game::TabButton> selected = tab;
    // The tab id is the category's index in the catalogue, so tabs and categories must keep the
    // same order.
    const int tabId = static_cast<int>(index);
    // The content is fetched before the recheck, which is about the new items. The controls list
    // gains one entry per tab in the same order, so shopTabs[2] opens category 2.
    controls.shopTabs.emplace_back(ButtonBinding::Bind(tabObject, Feedback::CLIC, [selected, shop, tabId, recheckList] {
      if (game::TabButton* target = selected.Get()) target->SelectTab();
      if (game::CustomizationUIBrain* target = shop.Get()) target->FetchTabContent(tabId);
      recheckList();
    }));
  }

  // The panel is activated before the event goes out, so listeners to the opening find it already
  // shown. Closing follows the same order: hidden first, then announced.
  controls.openShop = ButtonBinding::Bind(title.Object(Screens::SHOP_BUTTON), Feedback::CLIC, [shown, events] {
    if (engine::SceneObject* target = shown.Get()) target->SetActive(true);
    if (game::GeneralEventsSender* target = events.Get()) target->SetCustomizationActive(true);
  });
  controls.closeShop = ButtonBinding::Bind(named.Object(Screens::CLOSE_SHOP_BUTTON), Feedback::CANCEL, [shown, events] {
    if (engine::SceneObject* target = shown.Get()) target->SetActive(false);
    if (game::GeneralEventsSender* target = events.Get()) target->SetCustomizationActive(false);
  });
  // After the shop's brain, which makes the buttons when the panel first opens.
  panel.AddComponent<PriceDimmer>();
  panel.AddComponent<ItemNameLabels>().m_catalogue = &catalogue;
  controls.shop = brain;
  controls.shopPanel = panel;
  controls.shopViewport = list.m_viewport->GetObject();
  // Hidden once its components are attached and its controls recorded; the open button bound above
  // is what shows it.
  panel.SetActive(false);
  return named;
}

}  // namespace app
