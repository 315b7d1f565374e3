#pragma once
// The caption of the "Reduce flashing" option: "ON" while flashing is reduced. Each time the button
// is shown it reads the stored option (FlashingOption); a click between two showings flips the
// caption through SwitchState while the bound action flips the option itself. Hears nothing.
#include "game/ui/menus/BinaryStateButton.h"

namespace game {

class ReduceFlashingButton : public BinaryStateButton {
public:
  void UpdateText();  // the state from the stored option, then the base UpdateText

protected:
  void OnEnabled() override;
};

}  // namespace game
