/*
 * Refreshes the caption from the stored flashing option at every enabling.
 */
#include "game/ui/menus/ReduceFlashingButton.h"

#include "game/progression/FlashingOption.h"

namespace game {

void ReduceFlashingButton::OnEnabled() { UpdateText(); }

void ReduceFlashingButton::UpdateText() {
  // Replaces whatever SwitchState last left in the flag.
  m_isOn = FlashingOption::IsFlashingReduced();
  BinaryStateButton::UpdateText();
}

}  // namespace game
