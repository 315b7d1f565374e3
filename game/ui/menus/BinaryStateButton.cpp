/*
 * Holds an on/off flag and writes the matching caption.
 */
#include "game/ui/menus/BinaryStateButton.h"

namespace game {

void BinaryStateButton::OnCreated() { m_isOn = true; }

void BinaryStateButton::SwitchState() {
  m_isOn = !m_isOn;
  // The base version keeps the flip; a version that reloads m_isOn would overwrite it.
  BinaryStateButton::UpdateText();
}

void BinaryStateButton::UpdateText() {
  if (m_buttonText) m_buttonText->SetText(m_isOn ? m_onTextValue : m_offTextValue);
}

}  // namespace game
