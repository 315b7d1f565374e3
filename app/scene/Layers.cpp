/*
 * Clears the whole collision matrix, then enables the listed pairs, so a new layer meets nothing
 * until it is listed.
 */
#include "app/scene/Layers.h"

#include <array>
#include <utility>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace app {

void Layers::Configure(engine::PhysicsWorld& physics) {
  for (int a = 0; a < engine::LayerMask::LAYER_COUNT; ++a) {
    // Starting b at a also clears each layer's pair with itself.
    for (int b = a; b < engine::LayerMask::LAYER_COUNT; ++b) physics.SetLayerCollision(a, b, false);
  }
  constexpr std::array<std::pair<int, int>, 4> MEETING{{{PLAYER, ENEMY}, {TUTORIAL, ENEMY}, {LIMB, GROUND}, {LIMB, LIMB}}};
  for (const auto& [a, b] : MEETING) physics.SetLayerCollision(a, b, true);
}

}  // namespace app
