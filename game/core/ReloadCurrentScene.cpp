/*
 * Hands the current scene's own name back as a load request.
 */
#include "game/core/ReloadCurrentScene.h"

#include "engine/scene/Scene.h"

namespace game {

void ReloadCurrentScene::ReloadScene() { GetScene().RequestLoad(GetScene().GetName()); }

}  // namespace game
