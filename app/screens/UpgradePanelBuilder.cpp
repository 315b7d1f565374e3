/*
 * Builds the upgrade panel and the templates its list is filled from. The templates nest: the
 * track recipe hands the gauge the cell template, and the brain receives the track and basic
 * templates with the catalogue. Each recipe builds its tree, then joins a handler to the buy
 * button, icon and labels of that same clone. The open and close clicks do nothing but switch the
 * panel's activity, and no event is raised, unlike in the shop.
 */
#include "app/screens/UpgradePanelBuilder.h"

#include "app/components/ButtonBinding.h"
#include "app/components/PriceDimmer.h"
#include "app/components/SceneAssets.h"
#include "app/components/SceneHandles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StartDisabler.h"
#include "game/progression/UpgradeData.h"
#include "game/ui/shop/BasicUpgradableObjectButton.h"
#include "game/ui/shop/BasicUpgradeHandler.h"
#include "game/ui/shop/CellUpgradeHandler.h"
#include "game/ui/shop/DiscreteFillableGauge.h"
#include "game/ui/shop/UpgradableObjectButton.h"
#include "game/ui/shop/UpgradeUIBrain.h"

namespace app {

namespace {

using Feedback = ButtonBinding::Feedback;

// The part's buy button: the click component of `Owner` kind on it, its click bound to it.
template <class Owner>
Owner& AddBuyButton(const ScreenObjects& named) {
  // `Owner` must be a component with ExecuteAction. `named` has to be the parts of a single clone,
  // because the button is looked up by name and the click is tied to the component found there.
  engine::SceneObject& object = named.Object(Screens::PART_BUY_BUTTON);
  auto& button = object.AddComponent<Owner>();
  const engine::Ref<Owner> target = button;
  ButtonBinding::Bind(object, Feedback::CLIC, [target] {
    if (Owner* owner = target.Get()) owner->ExecuteAction();
  });
  return button;
}

}  // namespace

ScreenObjects UpgradePanelBuilder::Build(engine::SceneObject& canvas, const Screens& screens,
                                         const game::UpgradeData& catalogue, SceneAssets& assets,
                                         const ScreenObjects& title, ScreenControls& controls) {
  ScreenObjects named;
  engine::SceneObject& panel = WidgetTreeBuilder::Build(screens.upgrades, canvas, named);

  // This recipe adds no game component: a cell is plain widgets, which the gauge clones. Like the
  // two recipes below, it captures `screens` by reference, so the authored screens must outlive
  // the templates.
  const engine::Template& cell = assets.AddTemplate(screens.gaugeCell.name, [&screens](engine::SceneObject& root) {
    ScreenObjects parts;
    WidgetTreeBuilder::BuildInto(screens.gaugeCell, root, parts);
  });
  // A pointer, so that the track recipe can keep it by value; the recipe may run after this
  // function has returned, when its locals are gone.
  const engine::Template* cellTemplate = &cell;
  const engine::Template& track = assets.AddTemplate(screens.cellGaugePart.name, [&screens, cellTemplate](engine::SceneObject& root) {
    ScreenObjects parts;
    WidgetTreeBuilder::BuildInto(screens.cellGaugePart, root, parts);
    engine::SceneObject& gaugeObject = parts.Object(Screens::PART_GAUGE);
    auto& gauge = gaugeObject.AddComponent<game::DiscreteFillableGauge>();
    gauge.m_imagePrefab = cellTemplate;
    // The gauge uses its own object as its content reference, so the two share one object in the
    // tree.
    gauge.m_contentReference = gaugeObject;
    auto& handler = root.AddComponent<game::CellUpgradeHandler>();
    handler.m_cellGaugeReference = gauge;
    handler.m_upgradableObjectButtonReference = AddBuyButton<game::UpgradableObjectButton>(parts);
    handler.m_image = parts.Get<engine::Image>(Screens::PART_ICON);
    handler.m_upgradeText = parts.Get<engine::Label>(Screens::PART_NAME);
    handler.m_priceText = parts.Get<engine::Label>(Screens::PART_PRICE);
  });
  const engine::Template& basic = assets.AddTemplate(screens.basicPart.name, [&screens](engine::SceneObject& root) {
    ScreenObjects parts;
    WidgetTreeBuilder::BuildInto(screens.basicPart, root, parts);
    auto& handler = root.AddComponent<game::BasicUpgradeHandler>();
    handler.m_upgradableObjectButtonReference = AddBuyButton<game::BasicUpgradableObjectButton>(parts);
    handler.m_upgradeTextReference = parts.Get<engine::Label>(Screens::PART_NAME);
    handler.m_priceTextReference = parts.Get<engine::Label>(Screens::PART_PRICE);
    handler.m_totalValueAmountReference = parts.Get<engine::Label>(Screens::PART_AMOUNT);
    handler.m_image = parts.Get<engine::Image>(Screens::PART_ICON);
  });

  // The brain keeps pointers to the templates and the catalogue and does not own them, so they
  // must live as long as the panel.
  auto& brain = panel.AddComponent<game::UpgradeUIBrain>();
  brain.m_containerReference = named.Object(Screens::UPGRADE_LIST);
  brain.m_upgradeCellGaugePrefab = &track;
  brain.m_upgradeBasicPrefab = &basic;
  brain.m_upgradeData = &catalogue;
  // After the brain: its first frame builds the parts, then this one hides the panel.
  panel.AddComponent<game::StartDisabler>();
  panel.AddComponent<PriceDimmer>();  // finds the parts each time the panel opens

  // Both clicks share this Ref; if the panel has been destroyed, Get gives null and the click does
  // nothing more.
  const engine::Ref<engine::SceneObject> shown = panel;
  controls.openUpgrades = ButtonBinding::Bind(title.Object(Screens::UPGRADES_BUTTON), Feedback::CLIC, [shown] {
    if (engine::SceneObject* target = shown.Get()) target->SetActive(true);
  });
  controls.closeUpgrades = ButtonBinding::Bind(named.Object(Screens::CLOSE_UPGRADES_BUTTON), Feedback::CANCEL, [shown] {
    if (engine::SceneObject* target = shown.Get()) target->SetActive(false);
  });
  controls.upgradePanel = panel;
  // The list object is the same one the brain was given as its container, so code that goes
  // through the controls looks where the parts are placed.
  controls.upgradeList = named.Object(Screens::UPGRADE_LIST);
  return named;
}

}  // namespace app
