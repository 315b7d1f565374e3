#pragma once
// Moves its object straight towards decreasing world z at a fixed speed, whatever its rotation.
#include "game/world/BasicMovement.h"

namespace game {

class LinearMovement : public BasicMovement {
protected:
  void Move() override;
};

}  // namespace game
