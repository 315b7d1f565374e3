#pragma once
// One finger on the screen during one frame. Positions are screen pixels.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase {
  BEGAN,       // the finger touched the screen this frame
  MOVED,       // it moved this frame
  STATIONARY,  // it stays down without moving
  ENDED,       // it left the screen this frame
  CANCELED,    // the system took it away (no gesture should come of it)
};

struct Touch {
  int fingerId = 0;  // stable from BEGAN to ENDED / CANCELED
  Vector2 position;
  TouchPhase phase = TouchPhase::BEGAN;

  bool operator==(const Touch&) const = default;
};

}  // namespace engine
