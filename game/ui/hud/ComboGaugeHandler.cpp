/*
 * Drives the combo slider from score, hit and game-over events, which are subscribed to on
 * enabling.
 */
#include "game/ui/hud/ComboGaugeHandler.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/economy/ScoreManager.h"
#include "game/player/TimingPlayer.h"

namespace game {

void ComboGaugeHandler::OnEnabled() {
  Listen<&ComboGaugeHandler::UpdateSliderValue>(ScoreManager::OnBroadcastedComboGaugeLevel);
  Listen<&ComboGaugeHandler::ResetSliderValue>(TimingPlayer::OnPlayerHit);
  Listen<&ComboGaugeHandler::ResetSliderValue>(GameManager::OnGameOver);
}

void ComboGaugeHandler::OnFirstFrame() { m_comboSlider = GetObject().GetComponent<engine::Slider>(); }

void ComboGaugeHandler::UpdateSliderValue(float comboGaugeLevel) {
  // A level that arrives before the first frame, or on an object without a slider, is dropped
  // rather than kept for later.
  if (m_comboSlider) m_comboSlider->SetValue(comboGaugeLevel);
}

void ComboGaugeHandler::ResetSliderValue() {
  if (m_comboSlider) m_comboSlider->SetValue(1.0f);
}

}  // namespace game
