#pragma once
// Base of the movements whose speed follows a curve over the run's elapsed time: takes the game flow
// singleton on its first frame and calls Move() every frame. Without it the kind cannot move.
// Raises and hears no events.
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/GameManager.h"

namespace game {

class TimeElapsedMovement : public engine::Component {
public:
  engine::AnimationCurve m_timeBasedSpeed;  // run seconds -> world units per second

protected:
  virtual void Move() = 0;
  void OnFirstFrame() override { m_gameManager = GameManager::instance; }
  void OnFrame() override { Move(); }

  engine::Ref<GameManager> m_gameManager;
};

}  // namespace game
