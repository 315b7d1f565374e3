/*
 * Keeps two separate states, owned and checked, and the look that belongs to each. A tap goes out
 * through OnClicked, and a purchase comes back through OnItemBought, which unlocks the button with
 * the matching id. The static OnButtonToggled links the buttons: the tapped one sets its own mark
 * first, then the others clear theirs.
 */
#include "game/ui/shop/BuyableObjectButton.h"

#include <string>

#include "game/economy/CurrencyManager.h"

namespace game {

void BuyableObjectButton::OnEnabled() {
  Listen<&BuyableObjectButton::UncheckToggle>(OnButtonToggled);
  Listen<&BuyableObjectButton::UnlockWithId>(CurrencyManager::OnItemBought);
}

void BuyableObjectButton::SetPrice(int price) {
  if (m_priceTextRef) m_priceTextRef->SetText(std::to_string(price));
}

void BuyableObjectButton::SetSprite(const std::string& spriteKey) {
  if (m_spriteImageRef) m_spriteImageRef->SetSprite(spriteKey);
}

void BuyableObjectButton::SetColors(const engine::Color& mainColor, const engine::Color& gradientColor) {
  if (m_mainColorImageRef) m_mainColorImageRef->SetColor(mainColor);
  if (m_gradientColorImageRef) m_gradientColorImageRef->SetColor(gradientColor);
}

void BuyableObjectButton::ExecuteAction() {
  OnClicked.Raise(m_buyableId);
  // The currency manager may have bought the item during that event: the same tap then checks it.
  if (m_isObjectUnlocked) AutoSwitchToggle();
}

void BuyableObjectButton::AutoSwitchToggle() {
  // Without m_canUntoggleItself this is Toggle(true) whatever the mark was, so a second tap leaves
  // the button checked. With it, a checked button gives !(true && true), which is false, and loses
  // its mark.
  Toggle(!(m_canUntoggleItself && m_isChecked));
  OnButtonToggled.Raise(&GetObject());
}

void BuyableObjectButton::UnlockWithId(std::int32_t unlockedBuyableId) {
  if (unlockedBuyableId == m_buyableId) Unlock();
}

void BuyableObjectButton::Unlock() {
  m_isObjectUnlocked = true;
  SwitchToCheckBox();
}

void BuyableObjectButton::Lock() {
  m_isObjectUnlocked = false;
  SwitchToDefault();
  Toggle(false);
}

void BuyableObjectButton::SwitchToCheckBox() {
  if (m_currencyHolder) m_currencyHolder->SetActive(false);
  if (m_checkBox) m_checkBox->SetActive(true);
}

void BuyableObjectButton::SwitchToDefault() {
  if (m_currencyHolder) m_currencyHolder->SetActive(true);
  if (m_checkBox) m_checkBox->SetActive(false);
}

void BuyableObjectButton::Toggle(bool isChecked) {
  m_isChecked = isChecked;
  if (m_checkIcon) m_checkIcon->SetActive(isChecked);
}

void BuyableObjectButton::UncheckToggle(const engine::SceneObject* gameObject) {
  // The sender also hears its own event; without this test it would clear the mark it has just
  // set.
  if (gameObject != &GetObject()) Toggle(false);
}

}  // namespace game
