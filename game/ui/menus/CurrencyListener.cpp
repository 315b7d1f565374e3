/*
 * Keeps a label in step with the currency balance.
 */
#include "game/ui/menus/CurrencyListener.h"

#include "game/economy/CurrencyManager.h"
#include "game/progression/GameStateManager.h"
#include "game/core/NumberText.h"

namespace game {

void CurrencyListener::OnEnabled() {
  Listen<&CurrencyListener::UpdateCurrencyText>(CurrencyManager::OnCurrencyChanged);
  // Reads the balance at once, since the event reports only changes and the label would otherwise
  // wait for the next one.
  UpdateCurrencyText(GameStateManager::IsReady() ? GameStateManager::GameState().m_hardCurrency : CURRENCY_DEFAULT_VALUE);
}

void CurrencyListener::UpdateCurrencyText(std::int32_t newAmount) {
  NumberText::ShowInteger(m_currencyText.Get(), newAmount);
}

}  // namespace game
