/*
 * A fixed pool of buttons is created once and refilled whenever a tab is shown, so switching tabs
 * creates and destroys nothing. Creation fills the pool, and enabling or a tab click goes through
 * GetActiveTab, which checks the index and then rewrites the title, the button data and the
 * visibility from the chosen category. Because buttons are reused, whatever the previous category
 * left on a visible button has to be overwritten.
 */
#include "game/ui/shop/CustomizationUIBrain.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/progression/GameStateManager.h"

namespace game {

void CustomizationUIBrain::ShopButton::SetId(int id) {
  if (m_buyableScript) m_buyableScript->SetBuyableId(id);
}

void CustomizationUIBrain::ShopButton::SetPrice(int price) {
  if (m_buyableScript) m_buyableScript->SetPrice(price);
}

void CustomizationUIBrain::ShopButton::SetSprite(const std::string& spriteKey) {
  if (m_buyableScript) m_buyableScript->SetSprite(spriteKey);
}

void CustomizationUIBrain::ShopButton::SetColors(const engine::Color& mainColor, const engine::Color& gradientColor) {
  if (m_buyableScript) m_buyableScript->SetColors(mainColor, gradientColor);
}

// Needs m_button to be set first; the setters above do nothing until this has found a script.
void CustomizationUIBrain::ShopButton::GetAttachedButtonScript() {
  m_buyableScript = m_button ? m_button->GetComponent<BuyableObjectButton>() : nullptr;
}

void CustomizationUIBrain::OnCreated() {
  if (CanPopulateUI()) Populate();
}

void CustomizationUIBrain::OnEnabled() { GetActiveTab(0); }

bool CustomizationUIBrain::CanPopulateUI() const {
  return m_scrollViewContent && m_customizationData && m_buttonPrefab;
}

void CustomizationUIBrain::Populate() {
  // A filled list means the buttons exist, so a repeated call adds no second set.
  if (!m_shopButtonList.empty() || !CanPopulateUI()) return;
  const int count = m_customizationData->GetHighestPossibleContentOfCategories();
  m_shopButtonList.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    ShopButton button;
    button.m_button = &GetScene().Instantiate(*m_buttonPrefab, m_scrollViewContent.Get(), true);
    button.GetAttachedButtonScript();
    if (!button.m_buyableScript) engine::Log::Error("No BuyableObjectButton attached to the shop button template !", this);
    // Added even without a script, so that button i still stands for item i and can still be shown
    // or hidden.
    m_shopButtonList.push_back(button);
  }
}

void CustomizationUIBrain::GetActiveTab(int tabId) {
  // Without a catalogue the count is 0, so every index is rejected below and the catalogue is not
  // dereferenced.
  const int categories = m_customizationData ? m_customizationData->GetNumberOfCategories() : 0;
  if (tabId < 0 || tabId >= categories) {
    engine::Log::Error("Cannot get the tab [" + std::to_string(tabId) + "] : the category is out of bounds!", &GetObject());
    return;
  }
  const ShopData::ShopCategory& category = m_customizationData->m_shopCategories[static_cast<std::size_t>(tabId)];
  UpdateShopTitle(category.m_name);
  UpdateShopButtonData(category);
  UpdateShopButtonVisibility(category);
}

void CustomizationUIBrain::UpdateShopTitle(const std::string& newTitle) {
  if (m_shopTitle) m_shopTitle->SetText(newTitle);
}

void CustomizationUIBrain::UpdateShopButtonData(const ShopData::ShopCategory& shopCategory) {
  // The buttons were made for the largest category: every category fits, unless the list was never
  // populated (a missing reference), in which case there is nothing to fill.
  const std::size_t count = std::min(shopCategory.m_content.size(), m_shopButtonList.size());
  for (std::size_t i = 0; i < count; ++i) {
    const BuyableObjectData& item = *shopCategory.m_content[i];
    ShopButton& button = m_shopButtonList[i];
    button.SetId(item.m_uniqueId);
    button.SetSprite(item.m_spriteKey);
    button.SetPrice(item.m_price);
    button.SetColors(item.m_mainColor, item.m_gradientColor);
    // The lock state is read again each time a tab is shown, so a purchase or a change of
    // equipment appears at the next visit. The check is needed here because UnlockShopButton takes
    // a reference.
    if (button.m_buyableScript) UnlockShopButton(*button.m_buyableScript, item.m_uniqueId);
  }
}

void CustomizationUIBrain::UpdateShopButtonVisibility(const ShopData::ShopCategory& shopCategory) {
  // Walks the whole pool, not just the category, so buttons hidden by a smaller category come
  // back. With 12 buttons and 5 items, 0 to 4 are active and 5 to 11 hidden.
  for (std::size_t i = 0; i < m_shopButtonList.size(); ++i) {
    if (m_shopButtonList[i].m_button) m_shopButtonList[i].m_button->SetActive(static_cast<int>(i) < shopCategory.GetSize());
  }
}

void CustomizationUIBrain::UnlockShopButton(BuyableObjectButton& button, int buyableId) {
  if (!GameStateManager::IsReady()) return;
  const GameState& state = GameStateManager::GameState();
  // Both branches set a look, since the button may still carry that of another category's item.
  // Equipped is asked only for owned items.
  if (state.IsItemUnlocked(buyableId)) {
    button.Unlock();
    button.Toggle(state.IsItemEquipped(buyableId));
  } else {
    button.Lock();
  }
}

}  // namespace game
