#pragma once
// Returns its effect instance to the pool a fixed time after each use begins. The wait restarts in
// full at every enabling, because deactivation stops the routine. Raises and hears no events.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/world/IPoolable.h"

namespace game {

class PooledFxStateHandler : public engine::Component, public IPoolable {
public:
  void ReturnToPool() override;

  float m_fxDuration = 2.0f;  // seconds of game time from enabling to return

protected:
  void OnEnabled() override;

private:
  engine::Routine ReturnAfterDuration();
};

}  // namespace game
