#pragma once
// The hit effect every weapon shows on an enemy it killed: a pooled instance of the weapon's effect
// template, FX_POSITION_OFFESET above the enemy, turned by a uniformly random angle in [0, 360]
// degrees about the world z axis. Nothing is spawned without a template or a pool registry.
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

inline constexpr float FX_POSITION_OFFESET = 2.0f;  // world units above the killed enemy

void SpawnEnemyHitFx(const engine::Template* fx, const engine::SceneObject& enemy, engine::Random& random);

}  // namespace game
