#pragma once
// Clears the trail of its effect instance when the instance goes back to the pool, so that its next
// use does not draw a streak from the old place to the new one. Without a trail renderer on its
// object it does nothing, silently. Raises and hears no events.
#include "engine/animation/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class PooledTrailRendererCleaner : public engine::Component {
protected:
  void OnFirstFrame() override;
  void OnDisabled() override;

private:
  engine::Ref<engine::TrailRenderer> m_trailRenderer;
};

}  // namespace game
