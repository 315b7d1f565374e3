#pragma once
// Base of the frame-driven movements at a fixed speed: calls Move() every frame.
// Raises and hears no events.
#include "engine/scene/Component.h"

namespace game {

class BasicMovement : public engine::Component {
public:
  float m_movementSpeed = 3.0f;  // world units per second of game time

protected:
  virtual void Move() = 0;  // one step of the frame's game-time length
  void OnFrame() override { Move(); }
};

}  // namespace game
