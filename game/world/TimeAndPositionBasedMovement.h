#pragma once
// Moves its object towards a world destination at the speed its curve gives for the run's elapsed
// time, evaluated every frame.
#include "engine/math/Vector3.h"
#include "game/world/TimeElapsedMovement.h"

namespace game {

class TimeAndPositionBasedMovement : public TimeElapsedMovement {
public:
  float SpeedBuffer() const { return m_speedBuffer; }  // the last evaluated speed

  engine::Vector3 m_destination;  // world position

protected:
  void Move() override;

private:
  float m_speedBuffer = 0.0f;
};

}  // namespace game
