/*
 * Switches input between the two controllers found on its own object.
 */
#include "game/player/ControllerManager.h"

#include "engine/scene/SceneObject.h"

namespace game {

void ControllerManager::OnCreated() {
  m_mouseController = GetObject().GetComponent<MouseController>();
  m_touchController = GetObject().GetComponent<TouchController>();
  EnableTouchControls();
}

void ControllerManager::EnableTouchControls() {
  // The other controller goes off before this one comes on, so the two are not enabled together;
  // an absent one is skipped.
  if (m_mouseController) m_mouseController->SetEnabled(false);
  if (m_touchController) m_touchController->SetEnabled(true);
}

void ControllerManager::EnableMouseControls() {
  if (m_touchController) m_touchController->SetEnabled(false);
  if (m_mouseController) m_mouseController->SetEnabled(true);
}

}  // namespace game
