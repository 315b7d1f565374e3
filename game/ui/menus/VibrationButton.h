#pragma once
// The caption of the vibration option: "OFF" while vibration is disabled. Each time the button is
// shown it reads the option from VibrationManager.instance (without a manager nothing changes); a click
// between two showings flips the caption through SwitchState while the bound general event flips
// the option itself. Reads the manager; hears nothing.
#include "game/ui/menus/BinaryStateButton.h"

namespace game {

class VibrationButton : public BinaryStateButton {
public:
  void UpdateText();  // the state from the manager, then the base UpdateText

protected:
  void OnEnabled() override;
};

}  // namespace game
