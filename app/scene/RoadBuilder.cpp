#include "app/scene/RoadBuilder.h"

#include <string>

#include "app/scene/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/LinearMovement.h"

namespace app {

namespace {
constexpr float GROUND_THICKNESS = 1.0f;  // world units below the road's surface at y = 0
}  // namespace

void RoadBuilder::Build(engine::Scene& scene, const Content::Road& road) {
  engine::SceneObject& root = scene.CreateObject("Road");
  auto& environment = root.AddComponent<game::EnvironmentManager>();
  environment.m_unitaryEnvironmentLength = road.partLength;
  environment.m_environmentAxisLimit = road.recycleBelowZ;

  for (std::size_t i = 0; i < road.parts.size(); ++i) {
    engine::SceneObject& part = scene.CreateObject("RoadPart" + std::to_string(i), &root);
    part.GetTransform().SetPosition({0.0f, 0.0f, road.firstPartZ + road.partLength * static_cast<float>(i)});
    part.AddComponent<game::LinearMovement>().m_movementSpeed = road.speed;
    engine::SceneObject& surface = scene.CreateObject("Surface", &part);
    surface.GetTransform().SetLocalPosition({0.0f, -0.05f, road.partLength * 0.5f});
    surface.GetTransform().SetLocalScale({road.width, 0.1f, road.partLength});
    for (const Content::Tree& tree : road.parts[i]) AddTree(scene, part, tree);
    environment.m_environmentPartList.emplace_back(part);
  }

  // From a part behind the recycle line to the far end of the ring.
  const float nearZ = road.recycleBelowZ - road.partLength;
  const float farZ = road.firstPartZ + road.partLength * static_cast<float>(road.parts.size());
  engine::SceneObject& ground = scene.CreateObject("Ground");
  ground.SetLayer(Layers::GROUND);
  ground.GetTransform().SetPosition({0.0f, -GROUND_THICKNESS * 0.5f, (nearZ + farZ) * 0.5f});
  ground.AddComponent<engine::BoxCollider>().SetSize({road.width, GROUND_THICKNESS, farZ - nearZ});
}

// A trunk and a crown, in proportion to the tree's height; scenery only, nothing collides with it.
void RoadBuilder::AddTree(engine::Scene& scene, engine::SceneObject& part, const Content::Tree& tree) {
  engine::SceneObject& object = scene.CreateObject("Tree", &part);
  object.GetTransform().SetLocalPosition({tree.x, 0.0f, tree.z});
  engine::SceneObject& trunk = scene.CreateObject("Trunk", &object);
  trunk.GetTransform().SetLocalPosition({0.0f, tree.height * 0.2f, 0.0f});
  trunk.GetTransform().SetLocalScale({tree.height * 0.08f, tree.height * 0.4f, tree.height * 0.08f});
  engine::SceneObject& crown = scene.CreateObject("Crown", &object);
  crown.GetTransform().SetLocalPosition({0.0f, tree.height * 0.7f, 0.0f});
  crown.GetTransform().SetLocalScale({tree.height * 0.35f, tree.height * 0.6f, tree.height * 0.35f});
}

}  // namespace app
