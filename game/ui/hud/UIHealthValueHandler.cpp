/*
 * Turns each health broadcast into a number and a visibility, with no state of its own. A health
 * of 3 reads 2.
 */
#include "game/ui/hud/UIHealthValueHandler.h"

#include "game/player/TimingPlayer.h"
#include "game/core/NumberText.h"

namespace game {

void UIHealthValueHandler::OnEnabled() {
  Listen<&UIHealthValueHandler::UpdateHealthTextValue>(TimingPlayer::OnBroadcastedPlayerCurrentHealth);
}

void UIHealthValueHandler::UpdateHealthTextValue(std::int32_t newValue) {
  // Shown first and hidden last within the same call, so a rise from 1 to 2 brings the counter
  // back without any memory of the earlier health.
  ShowHealthUI();
  NumberText::ShowInteger(m_healthTextValue.Get(), newValue - 1);  // health only counts down to 0
  if (newValue < 2) HideHealthUI();
}

void UIHealthValueHandler::ShowHealthUI() {
  if (m_healthTextValue) m_healthTextValue->SetEnabled(true);
  if (m_healthIcon) m_healthIcon->SetEnabled(true);
}

void UIHealthValueHandler::HideHealthUI() {
  if (m_healthTextValue) m_healthTextValue->SetEnabled(false);
  if (m_healthIcon) m_healthIcon->SetEnabled(false);
}

}  // namespace game
