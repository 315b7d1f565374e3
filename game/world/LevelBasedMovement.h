#pragma once
// Moves its object towards decreasing world z at the speed its curve gives for the level sequence's
// current level index. Without a level sequence it cannot move. Raises and hears no events.
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace game {

class LevelBasedMovement : public engine::Component {
public:
  float ScaledSpeed() const { return m_scaledSpeed; }  // world units per second, last evaluated

  engine::AnimationCurve m_speedScaler;  // level index -> world units per second

protected:
  void OnFirstFrame() override { m_scaledSpeed = 0.0f; }
  void OnFrame() override;

private:
  float m_scaledSpeed = 0.0f;
};

}  // namespace game
