/*
 * Drives one slider from three static events: the score manager's level is written as it comes,
 * while a hit and the game over share one handler that fills the gauge. Subscriptions follow the
 * enabled state, and both handlers check the slider reference before they use it.
 */
#include "game/ui/hud/ComboGaugeHandler.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/economy/ScoreManager.h"
#include "game/player/TimingPlayer.h"

namespace game {

void ComboGaugeHandler::OnEnabled() {
  ScoreManager::OnBroadcastedComboGaugeLevel.Subscribe<&ComboGaugeHandler::UpdateSliderValue>(this);
  TimingPlayer::OnPlayerHit.Subscribe<&ComboGaugeHandler::ResetSliderValue>(this);
  GameManager::OnGameOver.Subscribe<&ComboGaugeHandler::ResetSliderValue>(this);
}

void ComboGaugeHandler::OnDisabled() {
  ScoreManager::OnBroadcastedComboGaugeLevel.Unsubscribe<&ComboGaugeHandler::UpdateSliderValue>(this);
  TimingPlayer::OnPlayerHit.Unsubscribe<&ComboGaugeHandler::ResetSliderValue>(this);
  GameManager::OnGameOver.Unsubscribe<&ComboGaugeHandler::ResetSliderValue>(this);
}

// Without a slider on the own object the reference stays empty and both handlers do nothing.
void ComboGaugeHandler::OnFirstFrame() { m_comboSlider = GetObject().GetComponent<engine::Slider>(); }

void ComboGaugeHandler::UpdateSliderValue(float comboGaugeLevel) {
  if (m_comboSlider) m_comboSlider->SetValue(comboGaugeLevel);
}

void ComboGaugeHandler::ResetSliderValue() {
  if (m_comboSlider) m_comboSlider->SetValue(1.0f);
}

}  // namespace game
