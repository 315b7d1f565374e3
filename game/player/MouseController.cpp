/*
 * Turns the state of mouse button 0 into gestures, comparing each frame with the position and time
 * kept from the press. A release is announced first, then at most one tap or swipe.
 */
#include "game/player/MouseController.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace game {

namespace {
engine::Vector3 OnScreen(const engine::Vector2& position) { return {position.x, position.y, 0.0f}; }
}  // namespace

void MouseController::UpdateInputs() {
  const engine::Input* input = engine::Input::Of(GetScene());
  if (!input) return;
  // A mouse that only hovers does nothing here: the pointer test (a walk of the UI) waits for a press.
  if (!input->GetMouseButtonDown(0) && !input->GetMouseButton(0) && !input->GetMouseButtonUp(0)) return;
  if (IsInputOverUI(MOUSE_ID)) return;
  const float now = static_cast<float>(GetTime().GameTime());
  const engine::Vector2 mouse = input->MousePosition();

  if (input->GetMouseButtonDown(0)) {
    m_clickPosition = mouse;
    startTime = now;
  }
  if (input->GetMouseButton(0)) {
    m_currentMousePosition = mouse;
    // On the frame of the press the elapsed time is 0, so the old previous position is never used;
    // it is then renewed on each held frame, even before the threshold.
    if (now - startTime > m_holdThreshold) Hold(OnScreen(m_currentMousePosition - m_previousMousePosition));
    m_previousMousePosition = m_currentMousePosition;
  }
  if (input->GetMouseButtonUp(0)) {
    m_clickReleasePosition = mouse;
    Release(OnScreen(m_clickReleasePosition));
    const float distance = engine::Vector2::Distance(m_clickPosition, m_clickReleasePosition);
    // A still press of 0.5 seconds is neither tap nor swipe, and so is a move of exactly 1 pixel.
    if (distance < MIN_SWIPE_DISTANCE && now - startTime < MIN_SWIPE_TIME) {
      Tap(OnScreen(m_clickPosition));
    } else if (distance > MIN_SWIPE_DISTANCE) {
      Swipe(OnScreen(m_clickReleasePosition - m_clickPosition));
    }
  }
}

}  // namespace game
