/*
 * Forwards each requested amount to the currency manager's AddHardCurrency, where a negative one
 * stops at balance 0.
 */
#include "game/debug/DebugCurrencyGranter.h"

#include "game/debug/DebugMode.h"

namespace game {

void DebugCurrencyGranter::OnEnabled() { Listen<&DebugCurrencyGranter::GrantCurrency>(DebugMode::OnDebugGainedHC); }

void DebugCurrencyGranter::GrantCurrency(std::int32_t amount) {
  if (m_currencyManager) m_currencyManager->AddHardCurrency(amount);
}

}  // namespace game
