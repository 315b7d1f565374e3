/*
 * Looks up upgrade and shop buttons by id among the scene's objects and decides whether a button
 * can take a tap. CanTakeTap is the one test of that, shared by TapPoint and Press, so a tap by
 * position and a direct click follow the same rule. UpgradeButton returns its button untested and
 * leaves the test to those two, while ShopItemButton has already applied it, along with the check
 * against the viewport.
 */
#include "app/autoplay/ScreenTargets.h"

#include "app/components/SceneHandles.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/BasicUpgradeData.h"
#include "game/progression/WeaponUpgradeData.h"
#include "game/ui/shop/BasicUpgradableObjectButton.h"
#include "game/ui/shop/BasicUpgradeHandler.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "game/ui/shop/CellUpgradeHandler.h"
#include "game/ui/shop/CustomizationUIBrain.h"
#include "game/ui/shop/UpgradableObjectButton.h"

namespace app {

namespace {

bool CanTakeTap(const engine::Button* button) {
  return button && button->IsInteractable() && button->IsActiveAndEnabled();
}

// A template because the two upgrade handlers are used only through the member they both have, the
// reference to their buy button; nullptr when that reference is empty.
template <class Part>
engine::Button* PartButton(const Part& part) {
  const auto& buy = part.m_upgradableObjectButtonReference;
  return buy ? buy->GetObject().template GetComponent<engine::Button>() : nullptr;
}

}  // namespace

std::optional<engine::Vector2> ScreenTargets::TapPoint(const engine::Button* button) {
  if (!CanTakeTap(button)) return std::nullopt;
  const engine::RectTransform* rect = button->GetObject().GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
}

// Tracks and basic upgrades are searched by the same id, and the first child that matches wins. A
// matching part without a buy button ends the search with nullptr too.
engine::Button* ScreenTargets::UpgradeButton(const ScreenControls& controls, std::int32_t upgradeId) {
  const engine::SceneObject* list = controls.upgradeList.Get();
  if (!list) return nullptr;
  for (const engine::SceneObject* part : list->Children()) {
    if (const auto* track = part->GetComponent<game::CellUpgradeHandler>()) {
      if (track->UpgradeWeaponData() && track->UpgradeWeaponData()->m_uniqueId == upgradeId) return PartButton(*track);
    }
    if (const auto* basic = part->GetComponent<game::BasicUpgradeHandler>()) {
      const game::BasicUpgradeData* data = basic->BasicUpgradeDataReference();
      if (data && data->m_uniqueId == upgradeId) return PartButton(*basic);
    }
  }
  return nullptr;
}

engine::Button* ScreenTargets::ShopItemButton(const ScreenControls& controls, std::int32_t itemId) {
  const game::CustomizationUIBrain* shop = controls.shop.Get();
  const engine::SceneObject* viewport = controls.shopViewport.Get();
  if (!shop || !viewport) return nullptr;
  const engine::RectTransform* view = viewport->GetComponent<engine::RectTransform>();
  for (const auto& entry : shop->ShopButtons()) {
    const game::BuyableObjectButton* item = entry.m_buyableScript.Get();
    engine::SceneObject* object = entry.m_button.Get();
    // Entries with an empty reference or hidden in the hierarchy are passed over, so an inactive
    // entry with the same id does not hide the shown one.
    if (!item || !object || !object->ActiveInHierarchy() || item->BuyableId() != itemId) continue;
    engine::Button* button = object->GetComponent<engine::Button>();
    // TapPoint also covers an object without a Button, as it gives nullopt for nullptr.
    const std::optional<engine::Vector2> point = TapPoint(button);
    // A row scrolled out of the view is masked: a tap there would not reach it.
    if (!point || (view && !view->Contains(*point))) return nullptr;
    return button;
  }
  return nullptr;
}

// Click is not called unless the button passes the test, and its own result is what the caller
// gets.
bool ScreenTargets::Press(engine::Button* button) {
  return CanTakeTap(button) && button->Click();
}

}  // namespace app
