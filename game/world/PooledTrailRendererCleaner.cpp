/*
 * Finds the trail renderer on the first frame and clears it at every disabling.
 */
#include "game/world/PooledTrailRendererCleaner.h"

#include "engine/scene/SceneObject.h"

namespace game {

void PooledTrailRendererCleaner::OnFirstFrame() { m_trailRenderer = GetObject().GetComponent<engine::TrailRenderer>(); }

void PooledTrailRendererCleaner::OnDisabled() {
  // Null until the first frame.
  if (m_trailRenderer) m_trailRenderer->Clear();
}

}  // namespace game
