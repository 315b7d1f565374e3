/*
 * Slides the main buttons aside while the customization screen is open and puts them back when it
 * closes. The position saved at creation is the one they return to.
 */
#include "game/ui/menus/MainButtonsDisplay.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GeneralEvents.h"

namespace game {

void MainButtonsDisplay::OnCreated() {
  m_rectTransform = GetObject().GetComponent<engine::RectTransform>();
  if (m_rectTransform) m_initialPosition = m_rectTransform->AnchoredPosition();
}

void MainButtonsDisplay::OnEnabled() {
  Listen<&MainButtonsDisplay::MoveOutOfScreen>(GeneralEvents::OnCustomizationOpened);
  Listen<&MainButtonsDisplay::ResetPosition>(GeneralEvents::OnCustomizationClosed);
}

void MainButtonsDisplay::MoveOutOfScreen() {
  if (!m_rectTransform) return;
  // Shifts from the current position along x only. ResetPosition writes the saved position instead
  // of subtracting, so one call undoes any shift.
  m_rectTransform->SetAnchoredPosition(m_rectTransform->AnchoredPosition() + engine::Vector2{1.0f, 0.0f} * MOVE_FACTOR);
}

void MainButtonsDisplay::ResetPosition() {
  if (m_rectTransform) m_rectTransform->SetAnchoredPosition(m_initialPosition);
}

}  // namespace game
