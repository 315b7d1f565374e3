#pragma once
// The combo gauge: a slider that follows the remaining fraction of the current combo step, and goes
// back to full (1.0, not 0) when the player is hit or the run ends. The slider is the one on the own
// object, taken on the first frame. Hears ScoreManager.OnBroadcastedComboGaugeLevel,
// TimingPlayer.OnPlayerHit and GameManager.OnGameOver.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class ComboGaugeHandler : public engine::Component {
public:
  void UpdateSliderValue(float comboGaugeLevel);  // 1.0 on entering a row, down to 0.0
  void ResetSliderValue();                         // to 1.0

  float m_maxCombo = 0.0f;                 // authored; no operation reads it
  engine::Ref<engine::Slider> m_comboSlider;  // taken from the own object on the first frame

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
