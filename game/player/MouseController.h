#pragma once
// Gestures from mouse button 0: a tap is a press released within MIN_SWIPE_TIME that moved less than
// MIN_SWIPE_DISTANCE; a swipe moved farther (no time limit); holds come every frame once the button
// has been down longer than m_holdThreshold. Nothing is read on a frame the pointer is over the UI.
#include "engine/math/Vector2.h"
#include "game/player/Controller.h"

namespace game {

class MouseController : public Controller {
public:
  static constexpr int MOUSE_ID = -1;                 // the mouse's pointer id for the UI test
  static constexpr float MIN_SWIPE_DISTANCE = 1.0f;   // pixels
  static constexpr float MIN_SWIPE_TIME = 0.4f;       // seconds of game time

  void UpdateInputs() override;

  float m_holdThreshold = 0.3f;  // seconds of game time

private:
  engine::Vector2 m_clickPosition;
  engine::Vector2 m_clickReleasePosition;
  engine::Vector2 m_currentMousePosition;
  engine::Vector2 m_previousMousePosition;
  float startTime = 0.0f;  // game time of the last press
};

}  // namespace game
