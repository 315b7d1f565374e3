#pragma once
// Moves its rigid body towards decreasing world z at a fixed speed, through the physics engine.
#include "game/world/PhysicMovement.h"

namespace game {

class LinearPhysicMovement : public PhysicMovement {
protected:
  void Move() override;
};

}  // namespace game
