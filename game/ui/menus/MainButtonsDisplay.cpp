/*
 * Shifts a block of buttons sideways on one general event and restores it on another, using the
 * rect transform and home position captured at creation. Without a rect transform both handlers do
 * nothing.
 */
#include "game/ui/menus/MainButtonsDisplay.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GeneralEvents.h"

namespace game {

void MainButtonsDisplay::OnCreated() {
  m_rectTransform = GetObject().GetComponent<engine::RectTransform>();
  // Captured once, so a position set later by other code is not remembered: closing returns to
  // this one.
  if (m_rectTransform) m_initialPosition = m_rectTransform->AnchoredPosition();
}

void MainButtonsDisplay::OnEnabled() {
  GeneralEvents::OnCustomizationOpened.Subscribe<&MainButtonsDisplay::MoveOutOfScreen>(this);
  GeneralEvents::OnCustomizationClosed.Subscribe<&MainButtonsDisplay::ResetPosition>(this);
}

void MainButtonsDisplay::OnDisabled() {
  GeneralEvents::OnCustomizationOpened.Unsubscribe<&MainButtonsDisplay::MoveOutOfScreen>(this);
  GeneralEvents::OnCustomizationClosed.Unsubscribe<&MainButtonsDisplay::ResetPosition>(this);
}

void MainButtonsDisplay::MoveOutOfScreen() {
  if (!m_rectTransform) return;
  // Added to the current position, leaving y alone: from (50, 20) one opening gives (1050, 20).
  m_rectTransform->SetAnchoredPosition(m_rectTransform->AnchoredPosition() + engine::Vector2{1.0f, 0.0f} * MOVE_FACTOR);
}

void MainButtonsDisplay::ResetPosition() {
  if (m_rectTransform) m_rectTransform->SetAnchoredPosition(m_initialPosition);
}

}  // namespace game
