#pragma once
// Moves its object along its own forward direction at a fixed speed.
#include "game/world/BasicMovement.h"

namespace game {

class DirectionBasedLinearMovement : public BasicMovement {
protected:
  void Move() override;
};

}  // namespace game
