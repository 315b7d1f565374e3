/*
 * Starts a timed routine at each enabling; its end deactivates the object.
 */
#include "game/world/PooledFxStateHandler.h"

#include "engine/scene/SceneObject.h"

namespace game {

void PooledFxStateHandler::ReturnToPool() { GetObject().SetActive(false); }

void PooledFxStateHandler::OnEnabled() { StartRoutine(ReturnAfterDuration()); }

engine::Routine PooledFxStateHandler::ReturnAfterDuration() {
  // The duration is read as the wait begins.
  co_await engine::WaitForSeconds{m_fxDuration};
  ReturnToPool();
}

}  // namespace game
