/*
 * Shows the combo multiplier while a combo runs and hides it on a hit, a missed strike or the end
 * of the run. An update from the UI manager turns the display on and writes the number; the three
 * ending events share one handler that turns it off and restores the default text.
 */
#include "game/ui/hud/ComboMultiplierHandler.h"

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/core/NumberText.h"
#include "game/ui/hud/UIManager.h"

namespace game {

void ComboMultiplierHandler::OnEnabled() {
  Listen<&ComboMultiplierHandler::UIComboStateManagement>(UIManager::OnUpdatedMultiplierValue);
  Listen<&ComboMultiplierHandler::DisableMultiplierUIFeedback>(GameManager::OnGameOver);
  Listen<&ComboMultiplierHandler::DisableMultiplierUIFeedback>(TimingPlayer::OnPlayerHit);
  Listen<&ComboMultiplierHandler::DisableMultiplierUIFeedback>(UpgradableWeaponWithPerfect::OnMissedStrike);
}

void ComboMultiplierHandler::OnFirstFrame() {
  // A missing reference is logged but does not stop the component; the show, hide and reset steps
  // each check their own references.
  if (!m_comboGameObject || !m_multiplierCross || !m_multiplierValue) {
    engine::Log::Error("Missing references in the inspector !", &GetObject());
  }
  // The value label keeps its authored text until the first reset.
  SetMultiplierUIFeedbackState(false);
}

void ComboMultiplierHandler::UIComboStateManagement(const std::string& text, float comboMultiplier) {
  // Empty text leaves the visibility as it is, yet the number below is still written.
  if (!text.empty()) SetMultiplierUIFeedbackState(true);
  NumberText::ShowGeneral(m_multiplierValue.Get(), comboMultiplier);
}

void ComboMultiplierHandler::SetMultiplierUIFeedbackState(bool activeState) {
  if (m_comboGameObject) m_comboGameObject->SetActive(activeState);
  if (m_multiplierCross) m_multiplierCross->SetEnabled(activeState);
}

void ComboMultiplierHandler::DisableMultiplierUIFeedback() {
  SetMultiplierUIFeedbackState(false);
  ResetMultiplierUI();
}

void ComboMultiplierHandler::ResetMultiplierUI() {
  if (m_multiplierValue) m_multiplierValue->SetText(DEFAULT_COMBO_VALUE);
}

}  // namespace game
