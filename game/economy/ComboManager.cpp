#include "game/economy/ComboManager.h"

#include "game/core/GameManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"

namespace game {

void ComboManager::OnEnabled() {
  Listen<&ComboManager::BroadcastIncreaseCombo>(ScoreValue::OnScoreAmountGained);
  Listen<&ComboManager::ResetCombo>(UpgradableWeaponWithPerfect::OnMissedStrike);
  Listen<&ComboManager::ResetCombo>(TimingPlayer::OnPlayerHit);
  Listen<&ComboManager::ResetCombo>(GameManager::OnGameOver);
}

void ComboManager::OnFirstFrame() { m_combo = 0; }

void ComboManager::BroadcastIncreaseCombo(float scoreValue) {
  IncreaseCombo();
  BroadcastComboScore(m_combo, scoreValue);  // the score sees a combo that counts this kill
}

void ComboManager::IncreaseCombo() {
  ++m_combo;
  OnComboChanged.Raise(m_combo, 0.0f);
}

void ComboManager::BroadcastComboScore(std::int32_t comboValue, float scoreValue) {
  OnBroadcastedComboScore.Raise(comboValue, scoreValue);
}

void ComboManager::ResetCombo() {
  if (m_combo == 0) return;
  m_combo = 0;
  OnComboBreak.Raise();
  // With nobody listening to the combo, neither zero event goes out: the score keeps its row until the next kill.
  if (!OnComboChanged.HasListeners()) return;
  OnComboChanged.Raise(0, 0.0f);
  BroadcastComboScore(0, 0.0f);
}

}  // namespace game
