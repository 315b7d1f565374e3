#pragma once
// The state of the input devices during one frame, as a source reports it: the touches, the mouse
// buttons and position, and the keys that went down. Input clears the one-frame parts (touches,
// button edges, keys) before each poll; held buttons and the mouse position carry over.
#include <array>
#include <bitset>
#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

struct MouseButtonState {
  bool down = false;  // went down this frame
  bool held = false;  // is down at the end of this frame
  bool up = false;    // went up this frame

  bool operator==(const MouseButtonState&) const = default;
};

struct InputFrame {
  static constexpr int MAX_TOUCHES = 10;
  static constexpr int MOUSE_BUTTONS = 3;  // 0 left, 1 right, 2 middle

  std::uint64_t frameNumber = 0;  // the scene frame being polled (the first frame is 1)
  std::array<Touch, MAX_TOUCHES> touches{};
  int touchCount = 0;
  Vector2 mousePosition;  // screen pixels
  std::array<MouseButtonState, MOUSE_BUTTONS> mouseButtons{};
  std::bitset<KEY_CODE_COUNT> keysDown;  // keys that went down this frame

  // Adds a touch; a frame holds MAX_TOUCHES at most (further ones are dropped, returns false).
  bool AddTouch(const Touch& touch) {
    if (touchCount >= MAX_TOUCHES) return false;
    touches[touchCount++] = touch;
    return true;
  }
  // Clears what lasts one frame only.
  void BeginFrame(std::uint64_t frame) {
    frameNumber = frame;
    touchCount = 0;
    for (MouseButtonState& button : mouseButtons) {
      button.down = false;
      button.up = false;
    }
    keysDown.reset();
  }
};

}  // namespace engine
