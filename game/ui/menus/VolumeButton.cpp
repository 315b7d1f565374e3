/*
 * Mirrors the mute state in the caption at every enabling.
 */
#include "game/ui/menus/VolumeButton.h"

#include "game/audio/AudioManager.h"

namespace game {

void VolumeButton::OnEnabled() { UpdateText(); }

void VolumeButton::UpdateText() {
  const AudioManager* manager = AudioManager::instance;
  if (!manager) return;
  // Muted reads as off, so the flag is inverted.
  m_isOn = !manager->IsMuted();
  BinaryStateButton::UpdateText();
}

}  // namespace game
