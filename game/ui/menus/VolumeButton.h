#pragma once
// The caption of the sound option: "OFF" while all sound is muted. Each time the button is
// shown it reads the option from AudioManager.instance (without a manager nothing changes); a click
// between two showings flips the caption through SwitchState while the bound general event flips
// the option itself. Reads the manager; hears nothing.
#include "game/ui/menus/BinaryStateButton.h"

namespace game {

class VolumeButton : public BinaryStateButton {
public:
  void UpdateText();  // the state from the manager, then the base UpdateText

protected:
  void OnEnabled() override;
};

}  // namespace game
