#pragma once
// Counts the kills since the combo last broke. A kill adds 1 (OnComboChanged) and passes the new
// combo and the kill's amount on to the score (OnBroadcastedComboScore). A missed strike, a hit on the
// player or the game over breaks a non-zero combo (OnComboBreak, then the two events with zeros).
// Hears ScoreValue.OnScoreAmountGained, UpgradableWeaponWithPerfect.OnMissedStrike,
// TimingPlayer.OnPlayerHit and GameManager.OnGameOver.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class ComboManager : public engine::Component {
public:
  static inline engine::Event<std::int32_t, float> OnComboChanged;           // (combo, always 0)
  static inline engine::Event<std::int32_t, float> OnBroadcastedComboScore;  // (combo, kill's amount; 0 at a break)
  static inline engine::Event<> OnComboBreak;                                // a non-zero combo went back to 0

  void BroadcastIncreaseCombo(float scoreValue);  // one scored kill
  void ResetCombo();                              // a break; nothing at combo 0
  void IncreaseCombo();
  void BroadcastComboScore(std::int32_t comboValue, float scoreValue);

  std::int32_t Combo() const { return m_combo; }

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;

private:
  std::int32_t m_combo = 0;
};

}  // namespace game
