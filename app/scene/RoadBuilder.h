#pragma once
// The endless road: a ring of equal parts laid along z from Content::Road::firstPartZ, each moved
// towards the player by a LinearMovement at the road's one speed (so the gaps stay a part long) and
// carrying its trees; the EnvironmentManager recycles the nearest part behind the farthest once it
// passes the recycle line. Under it lies the ground that broken-apart limbs land on: one static box
// on the GROUND layer, long enough to reach from behind the recycle line to the far end of the ring.
// The surfaces, the ground, the trunks and the crowns draw with the live materials of the day/night
// zoning (crowns alternate between the two leaf materials).
#include "app/content/Content.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace app {

class RoadBuilder {
public:
  // The live materials the road's renderers share; an empty one leaves those parts undrawn.
  struct Materials {
    engine::Ref<engine::Material> ground, road, trunk, leaf, leafV2;
  };

  static void Build(engine::Scene& scene, const Content::Road& road, const Materials& materials = {});

private:
  static void AddTree(engine::Scene& scene, engine::SceneObject& part, const Content::Road& road,
                      const Content::Tree& tree, const Materials& materials, bool secondLeaf);
};

}  // namespace app
