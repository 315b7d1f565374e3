/*
 * Finds the button on the own object once at creation, then turns each of its clicks into one of
 * two static events, picked by the authored type.
 */
#include "game/ui/menus/UIButtonFeedback.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void UIButtonFeedback::OnCreated() {
  m_button = GetObject().GetComponent<engine::Button>();
  if (!m_button) engine::Log::Error("This script must be attached with a button component to work properly!", this);
}

void UIButtonFeedback::OnEnabled() {
  // Creation only logs a missing button and carries on, so the handle is tested again before it is
  // dereferenced.
  if (m_button) Listen<&UIButtonFeedback::PlayButtonFeedback>(m_button->OnClick);
}

void UIButtonFeedback::PlayButtonFeedback() {
  switch (m_feedbackType) {
    case FeedbackType::CANCEL:
      OnButtonCancelSFX.Raise();
      break;
    case FeedbackType::CLIC:
      OnButtonClicSFX.Raise();
      break;
    case FeedbackType::NONE:
      break;
  }
}

}  // namespace game
