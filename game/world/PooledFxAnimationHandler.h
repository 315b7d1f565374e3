#pragma once
// Returns its effect instance to the pool once the animation of its base layer has played through
// (normalized time past 1) and that layer is not blending. Without an animator on its object it does
// nothing, silently. Raises and hears no events.
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class PooledFxAnimationHandler : public engine::Component {
public:
  static constexpr int BASE_LAYER_INDEX = 0;

protected:
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  engine::Ref<engine::Animator> m_animator;
};

}  // namespace game
