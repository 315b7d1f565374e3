#include "game/ui/hud/UIFxController.h"

#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/progression/FlashingOption.h"
#include "game/ui/hud/UIManager.h"

namespace game {

void UIFxController::OnEnabled() {
  Listen<&UIFxController::PlayFireFx>(UIManager::OnUpdatedMultiplierValue);
  Listen<&UIFxController::DisableFireFx>(GameManager::OnGameOver);
}

void UIFxController::PlayFireFx(const std::string& /*newText*/, float newMultiplierValue) {
  if (newMultiplierValue > 1.0f) PlayFx(m_fireFx);
}

void UIFxController::PlayFx(const engine::Ref<engine::SceneObject>& fxToPlay) {
  if (!fxToPlay) return;
  // With "Reduce flashing" a restart too soon after the last one leaves the effect running.
  const double now = GetTime().RealTime();
  if (fxToPlay->ActiveInHierarchy() && !FlashingOption::MayChange(m_lastRestart, now)) return;
  m_lastRestart = now;
  // Switching off then on restarts the effect's particles and animations from their beginning.
  if (fxToPlay->ActiveInHierarchy()) fxToPlay->SetActive(false);
  fxToPlay->SetActive(true);
}

void UIFxController::DisableFireFx() {
  if (m_fireFx) m_fireFx->SetActive(false);
}

}  // namespace game
