#pragma once
// The multiplier display: a group with a cross label and a value label. A multiplier announcement
// with a row text shows the group; every announcement writes the value in the general number form.
// A player hit, a missed strike or the game over hides the group and puts the value back to "1".
// Hears UIManager.OnUpdatedMultiplierValue, GameManager.OnGameOver, TimingPlayer.OnPlayerHit and
// UpgradableWeaponWithPerfect.OnMissedStrike.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace game {

class ComboMultiplierHandler : public engine::Component {
public:
  static constexpr const char* DEFAULT_COMBO_VALUE = "1";

  void UIComboStateManagement(const std::string& text, float comboMultiplier);
  void SetMultiplierUIFeedbackState(bool activeState);  // the group's activity and the cross label's
  void DisableMultiplierUIFeedback();                   // hidden, then reset
  void ResetMultiplierUI();                             // the value label reads DEFAULT_COMBO_VALUE

  // Authored.
  engine::Ref<engine::SceneObject> m_comboGameObject;  // groups the whole display
  engine::Ref<engine::Label> m_multiplierCross;        // the multiplication sign; its text is authored
  engine::Ref<engine::Label> m_multiplierValue;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
