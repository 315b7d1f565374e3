#pragma once
// The scene's object layers and which of them meet in the physics world. Everything starts apart;
// only these pairs collide:
//   PLAYER   - ENEMY     the player's trigger hears the enemy that reaches it (a hit)
//   TUTORIAL - ENEMY     the tutorial's trigger hears the first enemy that walks into it
//   LIMB     - GROUND    broken-apart limbs fall onto the road and announce their first landing
//   LIMB     - LIMB      limbs of one or several copies knock into each other
// So limbs never touch enemies, the player or the tutorial (a falling limb is no hit, and a copy
// lying on the road does not trip the tutorial), enemies pass through each other and through the
// ground (they walk by their transform, with no body), and the weapon's zone queries, which look
// on ENEMY only, find nothing but enemies. DEFAULT holds objects without colliders.
namespace engine {
class PhysicsWorld;
}

namespace app {

class Layers {
public:
  static constexpr int DEFAULT = 0;
  static constexpr int GROUND = 8;
  static constexpr int PLAYER = 9;
  static constexpr int ENEMY = 10;
  static constexpr int LIMB = 11;
  static constexpr int TUTORIAL = 12;

  static void Configure(engine::PhysicsWorld& physics);  // the collision matrix above; before any collider registers
};

}  // namespace app
