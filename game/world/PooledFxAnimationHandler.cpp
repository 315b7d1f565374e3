/*
 * Polls the base layer every frame and deactivates the object once its animation is over.
 */
#include "game/world/PooledFxAnimationHandler.h"

#include "engine/scene/SceneObject.h"

namespace game {

void PooledFxAnimationHandler::OnFirstFrame() { m_animator = GetObject().GetComponent<engine::Animator>(); }

void PooledFxAnimationHandler::OnFrame() {
  if (!m_animator) return;
  // At exactly 1.0 the instance stays active for another frame.
  if (m_animator->GetNormalizedTime(BASE_LAYER_INDEX) > 1.0f && !m_animator->IsInTransition(BASE_LAYER_INDEX)) {
    GetObject().SetActive(false);
  }
}

}  // namespace game
