// Solid colliders without a body that no body can meet wait outside Bullet's pair searches; box
// queries, triggers and bodies that come later must not tell the difference.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"

using engine::Vector3;
using Journal = std::vector<std::string>;

namespace {

constexpr int SOLID_LAYER = 3;
constexpr int BODY_LAYER = 4;

// Writes "<step>:<object>:trigger:<other>" or "<step>:<object>:collision:<other>" for each contact.
class StepProbe : public engine::Component {
public:
  StepProbe(Journal& journal, const int& step) : m_journal(journal), m_step(step) {}

protected:
  void OnTriggerContact(engine::Collider& other) override { Write("trigger", other.GetObject()); }
  void OnCollisionContact(const engine::Collision& collision) override { Write("collision", *collision.gameObject); }

private:
  void Write(const char* kind, const engine::SceneObject& other) {
    m_journal.push_back(std::to_string(m_step) + ":" + GetObject().GetName() + ":" + kind + ":" + other.GetName());
  }

  Journal& m_journal;
  const int& m_step;
};

// The rule holds from the first step on: until then the world has not seen the scene's bodies.
TEST(PhysicsSetAside, OnlySolidsWithoutABodyThatNoBodyCanMeetAreSetAside) {
  struct Case {
    const char* what;
    bool pooledBody;          // a body on BODY_LAYER, inactive, in the scene at the first step
    bool solidMeetsBodyLayer;
    bool trigger;
    bool ownBody;             // the collider is part of a dynamic body of its own
    bool placedAtLoad;        // enabled before the first step, not after it
    std::size_t setAside;
  };
  const Case cases[] = {
      {"a solid in a scene without bodies", false, true, false, false, false, 1},
      {"a trigger", false, true, true, false, false, 0},
      {"a solid that a pooled body's layer meets", true, true, false, false, false, 0},
      {"a solid that the only body's layer does not meet", true, false, false, false, false, 1},
      {"the collider of a body", false, true, false, true, false, 0},
      {"a solid placed before the first step", false, true, false, false, true, 1},
  };
  for (const Case& c : cases) {
    testing_support::PhysicsScene physics;
    physics.world.SetLayerCollision(SOLID_LAYER, BODY_LAYER, c.solidMeetsBodyLayer);
    if (c.pooledBody) {
      engine::Rigidbody& pooled = physics.Body("Pooled", {0, 10, 0});
      pooled.GetObject().SetLayer(BODY_LAYER);
      pooled.GetObject().SetActive(false);
    }
    engine::BoxCollider& solid = physics.Box("Solid", {0, 0, 0}, Vector3::One(), SOLID_LAYER, c.trigger);
    if (c.ownBody) solid.GetObject().AddComponent<engine::Rigidbody>();
    solid.GetObject().SetActive(c.placedAtLoad);
    physics.scene.Load();
    EXPECT_EQ(physics.world.SetAsideCount(), 0u) << c.what << ": nothing before the first step";
    physics.Steps(1);
    solid.GetObject().SetActive(true);
    EXPECT_EQ(physics.world.SetAsideCount(), c.setAside) << c.what;
  }
}

TEST(PhysicsSetAside, BoxQueriesFindSetAsideCollidersInOrderOfFirstRegistration) {
  testing_support::PhysicsScene physics;
  physics.Box("Early", {0, 0, 0});
  engine::BoxCollider& before = physics.Box("Before", {0, 0, 0.5f});
  engine::BoxCollider& late1 = physics.Box("Late1", {0.5f, 0, 0});
  engine::BoxCollider& late2 = physics.Box("Late2", {-0.5f, 0, 0});
  late1.GetObject().SetActive(false);
  late2.GetObject().SetActive(false);
  physics.scene.Load();
  physics.Steps(1);
  before.SetEnabled(false);
  late2.GetObject().SetActive(true);
  late1.GetObject().SetActive(true);
  before.SetEnabled(true);
  ASSERT_EQ(physics.world.SetAsideCount(), 4u);

  EXPECT_EQ(physics.Overlap({0, 0, 0}, {2, 2, 2}), (std::vector<std::string>{"Early", "Before", "Late2", "Late1"}));
  late2.GetTransform().SetPosition({-5, 0, 0});
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {2, 2, 2}), (std::vector<std::string>{"Early", "Before", "Late1"}))
      << "a move is seen without a step";
  EXPECT_EQ(physics.Overlap({-5, 0, 0}, {0.25f, 0.25f, 0.25f}), std::vector<std::string>{"Late2"});
  late1.SetEnabled(false);
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {2, 2, 2}), (std::vector<std::string>{"Early", "Before"}));
}

// Two solids walk into two zones side by side, in, out and in again, one of them set aside: both
// start touching their zones in the same steps.
TEST(PhysicsSetAside, TriggersHearSetAsideCollidersInTheSameStepsAsOthers) {
  testing_support::PhysicsScene physics;
  physics.world.SetLayerCollision(SOLID_LAYER, BODY_LAYER, false);
  engine::Rigidbody& pooled = physics.Body("Pooled", {0, 10, 0});
  pooled.GetObject().SetLayer(BODY_LAYER);
  pooled.GetObject().SetActive(false);
  Journal journal;
  int step = 0;
  physics.Box("ZoneA", {0, 0, 0}, Vector3::One(), 0, true).GetObject().AddComponent<StepProbe>(journal, step);
  physics.Box("ZoneB", {10, 0, 0}, Vector3::One(), 0, true).GetObject().AddComponent<StepProbe>(journal, step);
  engine::BoxCollider& walkerA = physics.Box("WalkerA", {0, 0, 5}, Vector3::One(), BODY_LAYER + 1);
  engine::BoxCollider& walkerB = physics.Box("WalkerB", {10, 0, 5}, Vector3::One(), SOLID_LAYER);
  physics.scene.Load();
  physics.Steps(1);
  ASSERT_EQ(physics.world.SetAsideCount(), 1u) << "WalkerB only: the pooled body's layer meets WalkerA's";

  for (step = 1; step <= 60; ++step) {
    const float z = std::fabs(5.0f - 0.23f * static_cast<float>(step % 40));  // in, out, in
    walkerA.GetTransform().SetPosition({0, 0, z});
    walkerB.GetTransform().SetPosition({10, 0, z});
    physics.Steps(1);
  }
  ASSERT_EQ(journal.size(), 4u);
  for (std::size_t i = 0; i < journal.size(); i += 2) {
    const std::string at = journal[i].substr(0, journal[i].find(':') + 1);
    EXPECT_EQ(journal[i], at + "ZoneA:trigger:WalkerA");
    EXPECT_EQ(journal[i + 1], at + "ZoneB:trigger:WalkerB");
  }
}

// A ground enabled after the first step in a scene without bodies is set aside; the first body
// that can meet it brings it into the pair searches, and lands on it.
TEST(PhysicsSetAside, ABodyOnANewLayerLandsOnWhatWasSetAside) {
  struct Case {
    const char* what;
    bool byMatrix;  // the body's layer did not meet the ground's, and the matrix changes
  };
  const Case cases[] = {{"a body on a layer no body had", false}, {"a change of the layer matrix", true}};
  for (const Case& c : cases) {
    testing_support::PhysicsScene physics;
    Journal journal;
    int step = 0;
    if (c.byMatrix) physics.world.SetLayerCollision(SOLID_LAYER, BODY_LAYER, false);
    physics.scene.Load();
    physics.Steps(1);
    engine::BoxCollider& ground = physics.Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, SOLID_LAYER);
    ground.GetObject().AddComponent<StepProbe>(journal, step);
    EXPECT_EQ(physics.world.SetAsideCount(), 1u) << c.what;

    engine::Rigidbody& body = physics.Body("Limb", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    body.GetObject().SetLayer(BODY_LAYER);
    physics.Steps(1);  // the body goes into Bullet at its first step
    EXPECT_EQ(physics.world.SetAsideCount(), c.byMatrix ? 1u : 0u) << c.what;
    if (c.byMatrix) physics.world.SetLayerCollision(SOLID_LAYER, BODY_LAYER, true);
    EXPECT_EQ(physics.world.SetAsideCount(), 0u) << c.what;
    for (step = 1; step <= 100; ++step) physics.Steps(1);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.25f, 0.02f) << c.what << ": it rests on the ground";
    EXPECT_EQ(journal.size(), 1u) << c.what;
  }
}

}  // namespace
