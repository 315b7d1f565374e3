#pragma once
// Gestures from the first finger: when a touch ends within MAX_SWIPE_TIME it is released, then a tap
// (moved less than MIN_SWIPE_DISTANCE, at its start position) or a swipe (start to end); a longer
// touch gives nothing. Nothing is read on a frame the finger is over the UI. Never holds.
#include "engine/math/Vector2.h"
#include "game/player/Controller.h"

namespace game {

class TouchController : public Controller {
public:
  static constexpr int FIRST_TOUCH_ID = 0;             // also its pointer id for the UI test
  static constexpr float MAX_SWIPE_TIME = 1.0f;        // seconds of game time
  static constexpr float MIN_SWIPE_DISTANCE = 100.0f;  // pixels

  void UpdateInputs() override;

private:
  engine::Vector2 touchStartWorldPosition;  // a screen position, despite the name
  float startTime = 0.0f;                   // game time at which the touch began
};

}  // namespace game
