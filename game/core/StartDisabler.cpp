/*
 * Deactivates the object from the first-frame hook, not on creation.
 */
#include "game/core/StartDisabler.h"

#include "engine/scene/SceneObject.h"

namespace game {

void StartDisabler::OnFirstFrame() { GetObject().SetActive(false); }

}  // namespace game
