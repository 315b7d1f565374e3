#include "game/world/LevelEnemy.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Also when a parent hides it (the run's objects at the title screen): a level's enemies belong to
// the run they were started in, and never walk into the next one from where they stood.
void LevelEnemy::OnDisabled() {
  GetScene().Destroy(GetObject());  // a second call, as the destroy itself disables it, does nothing
}

}  // namespace game
