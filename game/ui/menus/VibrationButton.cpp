/*
 * Mirrors the vibration option in the caption at every enabling.
 */
#include "game/ui/menus/VibrationButton.h"

#include "game/audio/VibrationManager.h"

namespace game {

void VibrationButton::OnEnabled() { UpdateText(); }

void VibrationButton::UpdateText() {
  const VibrationManager* manager = VibrationManager::instance;
  if (!manager) return;
  // Inverted, since the manager reports disabled while the flag means on.
  m_isOn = !manager->IsVibrationDisabled();
  BinaryStateButton::UpdateText();
}

}  // namespace game
