/*
 * Toggles the panel's position and turns button calls into events.
 */
#include "game/debug/DebugMode.h"

namespace game {

void DebugMode::OnFirstFrame() {
  m_isShown = false;
  m_isPlayerColliderActivated = true;
  // Measured once, so a later width change doesn't alter the slide.
  m_deltaSlide = engine::Vector2{m_windowRectTransform ? m_windowRectTransform->Width() : 0.0f, 0.0f};
}

void DebugMode::Show() {
  const bool wasShown = m_isShown;
  m_isShown = !m_isShown;
  if (!m_windowRectTransform) return;
  const engine::Vector2 position = m_windowRectTransform->AnchoredPosition();
  // The same offset serves both ways: with width 300, x goes from 800 to 500 and back to 800.
  m_windowRectTransform->SetAnchoredPosition(wasShown ? position + m_deltaSlide : position - m_deltaSlide);
}

void DebugMode::GainHC(std::int32_t amount) { OnDebugGainedHC.Raise(amount); }

void DebugMode::SetInvincible() {
  m_isPlayerColliderActivated = !m_isPlayerColliderActivated;
  OnDebugActivateCollider.Raise(m_isPlayerColliderActivated);
}

}  // namespace game
