/*
 * Listens for grant requests only while enabled and passes the amount on unchanged, without
 * checking its sign.
 */
#include "game/debug/DebugCurrencyGranter.h"

#include "game/debug/DebugMode.h"

namespace game {

void DebugCurrencyGranter::OnEnabled() { DebugMode::OnDebugGainedHC.Subscribe<&DebugCurrencyGranter::GrantCurrency>(this); }

void DebugCurrencyGranter::OnDisabled() {
  DebugMode::OnDebugGainedHC.Unsubscribe<&DebugCurrencyGranter::GrantCurrency>(this);
}

void DebugCurrencyGranter::GrantCurrency(std::int32_t amount) {
  if (m_currencyManager) m_currencyManager->AddHardCurrency(amount);
}

}  // namespace game
