#pragma once
// A loaded scene with a physics world, and helpers that author the objects physics tests need.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace testing_support {

class PhysicsScene {
public:
  PhysicsScene() : world(scene.AddSystem<engine::PhysicsWorld>()) {}

  // position is local to the parent (world for a root).
  engine::SceneObject& Object(const std::string& name, engine::Vector3 position, int layer = 0,
                              engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = scene.CreateObject(name, parent);
    object.SetLayer(layer);
    object.GetTransform().SetLocalPosition(position);
    return object;
  }

  engine::BoxCollider& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size = engine::Vector3::One(),
                           int layer = 0, bool trigger = false) {
    engine::BoxCollider& box = Object(name, position, layer).AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }

  // A dynamic box body of the given full size and mass.
  engine::Rigidbody& Body(const std::string& name, engine::Vector3 position, engine::Vector3 size = engine::Vector3::One(),
                          float mass = 1.0f) {
    engine::SceneObject& object = Object(name, position);
    engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return body;
  }

  // Names of the objects of the colliders the box query finds, in result order.
  std::vector<std::string> Overlap(engine::Vector3 centre, engine::Vector3 halfSize,
                                   engine::LayerMask mask = engine::LayerMask::All(),
                                   engine::Quaternion rotation = engine::Quaternion::Identity()) {
    std::vector<std::string> names;
    for (engine::Collider* collider : world.OverlapBox(centre, halfSize, rotation, mask)) {
      names.push_back(collider->GetObject().GetName());
    }
    return names;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.PhysicsStep(scene, engine::Time::PHYSICS_STEP);
  }

  engine::Scene scene;
  engine::PhysicsWorld& world;
};

}  // namespace testing_support
