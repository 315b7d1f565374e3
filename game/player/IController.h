#pragma once
// The four gestures an input controller hands out, as screen positions in pixels (x, y, 0).
#include "engine/math/Vector3.h"

namespace game {

class IController {
public:
  virtual ~IController() = default;
  virtual void Tap(const engine::Vector3& cursorPosition) = 0;
  virtual void Swipe(const engine::Vector3& cursorPosition) = 0;
  virtual void Hold(const engine::Vector3& cursorPosition) = 0;
  virtual void Release(const engine::Vector3& cursorPosition) = 0;
};

}  // namespace game
