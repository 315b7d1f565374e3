/*
 * Lays the road out once, when the scene is built, and keeps no state of its own afterwards. Build
 * places the parts end to end under one root and gives each its movement, its surface and, through
 * AddTree, its trees. It registers the parts with the EnvironmentManager in the order they were
 * laid. The ground box and the drawn land come last, sized from the same road values, so they
 * cover the whole stretch the parts occupy.
 */
#include "app/scene/RoadBuilder.h"

#include <string>

#include "app/scene/Layers.h"
#include "app/content/Looks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/LinearMovement.h"

namespace app {

namespace {
constexpr float GROUND_THICKNESS = 1.0f;  // world units below the road's surface at y = 0

void Draw(engine::SceneObject& object, engine::PrimitiveMesh mesh, const engine::Ref<engine::Material>& material) {
  Looks::Draw(object, mesh, material.Get());
}
}  // namespace

void RoadBuilder::Build(engine::Scene& scene, const Content::Road& road, const Materials& materials) {
  engine::SceneObject& root = scene.CreateObject("Road");
  auto& environment = root.AddComponent<game::EnvironmentManager>();
  environment.m_unitaryEnvironmentLength = road.partLength;
  environment.m_environmentAxisLimit = road.recycleBelowZ;

  for (std::size_t i = 0; i < road.parts.size(); ++i) {
    engine::SceneObject& part = scene.CreateObject("RoadPart" + std::to_string(i), &root);
    // A part's origin is its near edge, not its middle. With firstPartZ -10 and partLength 20, the
    // parts start at z = -10, 10 and 30, each where the one before it ends.
    part.GetTransform().SetPosition({0.0f, 0.0f, road.firstPartZ + road.partLength * static_cast<float>(i)});
    part.AddComponent<game::LinearMovement>().m_movementSpeed = road.speed;
    engine::SceneObject& surface = scene.CreateObject("Surface", &part);
    // The cube is centred on its position, so sinking it by half its thickness puts its top at y =
    // 0, and moving it half a length forward makes it span the part from its origin to the next
    // part's.
    surface.GetTransform().SetLocalPosition({0.0f, -road.surfaceThickness * 0.5f, road.partLength * 0.5f});
    surface.GetTransform().SetLocalScale({road.pathWidth, road.surfaceThickness, road.partLength});
    Draw(surface, engine::PrimitiveMesh::CUBE, materials.road);
    // Odd parts start with the other leaf, so neighbouring parts with the same tree list do not
    // look alike: part 0 goes leaf, leafV2, leaf, and part 1 goes leafV2, leaf, leafV2.
    bool secondLeaf = i % 2 == 1;
    for (const Content::Tree& tree : road.parts[i]) {
      AddTree(scene, part, road, tree, materials, secondLeaf);
      secondLeaf = !secondLeaf;
    }
    environment.m_environmentPartList.emplace_back(part);
  }

  // From a part behind the recycle line to the far end of the ring.
  const float nearZ = road.recycleBelowZ - road.partLength;
  // With recycleBelowZ -20, partLength 20, firstPartZ -10 and three parts, nearZ is -40 and farZ
  // is 50, giving a box 90 long centred at z = 5.
  const float farZ = road.firstPartZ + road.partLength * static_cast<float>(road.parts.size());
  engine::SceneObject& ground = scene.CreateObject("Ground");
  ground.SetLayer(Layers::GROUND);
  ground.GetTransform().SetPosition({0.0f, -GROUND_THICKNESS * 0.5f, (nearZ + farZ) * 0.5f});
  ground.AddComponent<engine::BoxCollider>().SetSize({road.width, GROUND_THICKNESS, farZ - nearZ});
  // The drawn ground, under the road and its trees.
  engine::SceneObject& land = scene.CreateObject("Land", &ground);
  // The land is a child of the ground, so it shares that centre, half of GROUND_THICKNESS below
  // zero. A landThickness of 0.8 puts its top at y = -0.1, just under the road surface; a value
  // above 1 would raise it through the road.
  land.GetTransform().SetLocalScale({road.landWidth, road.landThickness, farZ - nearZ});
  Draw(land, engine::PrimitiveMesh::CUBE, materials.ground);
}

// A trunk and a crown, in proportion to the tree's height; scenery only, nothing collides with it.
void RoadBuilder::AddTree(engine::Scene& scene, engine::SceneObject& part, const Content::Road& road,
                          const Content::Tree& tree, const Materials& materials, bool secondLeaf) {
  engine::SceneObject& object = scene.CreateObject("Tree", &part);
  object.GetTransform().SetLocalPosition({tree.x, 0.0f, tree.z});
  // The trunk and crown values are fractions of the tree's height, multiplied axis by axis: a
  // crown position of y = 0.75 on a tree 4 high sits at y = 3.
  const engine::Vector3 height{tree.height, tree.height, tree.height};
  Looks::AddShape(object, "Trunk", engine::PrimitiveMesh::CYLINDER, materials.trunk.Get(),
                  engine::Vector3::Scale(height, road.trunk.position), engine::Vector3::Scale(height, road.trunk.scale));
  Looks::AddShape(object, "Crown", engine::PrimitiveMesh::SPHERE, (secondLeaf ? materials.leafV2 : materials.leaf).Get(),
                  engine::Vector3::Scale(height, road.crown.position), engine::Vector3::Scale(height, road.crown.scale));
}

}  // namespace app
