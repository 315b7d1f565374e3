/*
 * Tracks the zoning with a single flag that each finished transition flips, because that event
 * carries no day or night value.
 */
#include "game/ambience/ZoningEnabler.h"

#include "game/ambience/ZoningManager.h"

namespace game {

void ZoningEnabler::OnEnabled() {
  Listen<&ZoningEnabler::SwitchState>(ZoningManager::OnZoningTransitionEnded);
  Listen<&ZoningEnabler::ResetEnabler>(ZoningManager::OnZoningReset);
}

void ZoningEnabler::OnFirstFrame() {
  if (m_isEnabledAtStart) {
    m_isEnabled = true;  // the object stays as authored
    return;
  }
  m_isEnabled = false;
  if (m_gameObject) m_gameObject->SetActive(false);
}

void ZoningEnabler::SwitchState() {
  // With m_isEnabledAtStart false, the first transition ends with the object on, the second with
  // it off again.
  m_isEnabled = !m_isEnabled;
  Enable(m_isEnabled);
}

void ZoningEnabler::ResetEnabler(bool isZoningReset) {
  if (!isZoningReset) return;
  m_isEnabled = m_isEnabledAtStart;
  Enable(m_isEnabled);
}

void ZoningEnabler::Enable(bool state) {
  if (m_gameObject) m_gameObject->SetActive(state);
}

}  // namespace game
