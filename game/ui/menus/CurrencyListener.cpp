/*
 * Keeps one label in step with the balance by pairing a subscription with a read at enabling.
 */
#include "game/ui/menus/CurrencyListener.h"

#include "game/economy/CurrencyManager.h"
#include "game/progression/GameStateManager.h"
#include "game/core/NumberText.h"

namespace game {

void CurrencyListener::OnEnabled() {
  CurrencyManager::OnCurrencyChanged.Subscribe<&CurrencyListener::UpdateCurrencyText>(this);
  // Changes made while disabled were not heard, so the balance is read afresh here instead of
  // trusting the old text.
  UpdateCurrencyText(GameStateManager::IsReady() ? GameStateManager::GameState().m_hardCurrency : CURRENCY_DEFAULT_VALUE);
}

void CurrencyListener::OnDisabled() {
  CurrencyManager::OnCurrencyChanged.Unsubscribe<&CurrencyListener::UpdateCurrencyText>(this);
}

void CurrencyListener::UpdateCurrencyText(std::int32_t newAmount) {
  NumberText::ShowInteger(m_currencyText.Get(), newAmount);
}

}  // namespace game
