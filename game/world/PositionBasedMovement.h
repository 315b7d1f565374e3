#pragma once
// Moves its object at a fixed speed straight towards a world destination, and stays once there.
#include "engine/math/Vector3.h"
#include "game/world/BasicMovement.h"

namespace game {

class PositionBasedMovement : public BasicMovement {
public:
  engine::Vector3 m_destination;  // world position

protected:
  void Move() override;
};

}  // namespace game
