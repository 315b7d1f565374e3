/*
 * Gives a pooled instance back simply by deactivating its object.
 */
#include "game/world/PoolableObject.h"

#include "engine/scene/SceneObject.h"

namespace game {

void PoolableObject::ReturnToPool() { GetObject().SetActive(false); }

}  // namespace game
