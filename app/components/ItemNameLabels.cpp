/*
 * Pairs the buttons below this object with their name labels and rewrites a label when its
 * button's id changes. Enabling adds only buttons not yet paired, so earlier pairs keep their last
 * shown id. The frame step compares ids first and searches the catalogue only on a difference.
 */
#include "app/components/ItemNameLabels.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/progression/ShopData.h"
#include "game/ui/shop/BuyableObjectButton.h"

namespace app {

void ItemNameLabels::OnEnabled() {
  std::vector<game::BuyableObjectButton*> buttons;
  GetObject().GetComponentsInChildren(buttons);
  for (game::BuyableObjectButton* button : buttons) {
    bool known = false;
    for (const Entry& entry : m_entries) known = known || entry.button.Get() == button;
    if (known) continue;
    engine::SceneObject* label = button->GetObject().FindChild(NAME_LABEL);
    if (!label || !label->GetComponent<engine::Label>()) continue;
    Entry entry;
    entry.button = button;
    entry.name = label->GetComponent<engine::Label>();
    m_entries.push_back(entry);
  }
}

void ItemNameLabels::OnFrame() {
  if (!m_catalogue) return;
  for (Entry& entry : m_entries) {
    const game::BuyableObjectButton* button = entry.button.Get();
    engine::Label* label = entry.name.Get();
    // shownId starts at -1, below the lowest id the catalogue loader accepts (0), so a button's
    // first catalogue id counts as a change.
    if (!button || !label || button->BuyableId() == entry.shownId) continue;
    entry.shownId = button->BuyableId();
    for (const auto& category : m_catalogue->m_shopCategories) {
      for (const auto& item : category.m_content) {
        if (item->m_uniqueId == entry.shownId) label->SetText(item->m_name);
      }
    }
  }
}

}  // namespace app
