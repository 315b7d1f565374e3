#pragma once
// An enemy of an authored level. A level counts as cleared only once its enemies are no longer
// children of the level's clone, and an enemy that dies or walks past the player merely returns to
// its pool (deactivates): so once its object stops being active in the scene, this component
// destroys it, at the end of the frame. Raises and hears no events.
#include "engine/scene/Component.h"

namespace game {

class LevelEnemy : public engine::Component {
protected:
  void OnDisabled() override;
};

}  // namespace game
