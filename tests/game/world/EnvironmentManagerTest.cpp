/*
 * Runs a ring of road parts through a real scene and checks how the manager recycles them. When
 * the current candidate passes the limit, it is put one part length beyond the farthest part, and
 * the next part in the list becomes the candidate. The tests place parts by hand or move them with
 * LinearMovement, run frames until a physics step has happened, then read the positions and the
 * manager's index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/LinearMovement.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Four road parts at z = 0, 40, 80, 120 with the default length and limit.
struct Road {
  engine::Scene scene;
  // The member order matters: the scene has to exist before this initializer uses it.
  game::EnvironmentManager& manager = scene.CreateObject("Environment").AddComponent<game::EnvironmentManager>();
  std::vector<SceneObject*> parts;

  Road() {
    for (int i = 0; i < 4; ++i) {
      SceneObject& part = scene.CreateObject("Road" + std::to_string(i));
      part.GetTransform().SetPosition({1.0f, -0.5f, 40.0f * static_cast<float>(i)});
      manager.m_environmentPartList.emplace_back(part);
      parts.push_back(&part);
    }
    scene.Load();
    scene.Frame();
  }
  float Z(int index) const { return parts[static_cast<std::size_t>(index)]->GetTransform().Position().z; }
  void PhysicsStep() {
    for (int i = 0; i < 2; ++i) scene.Frame();  // 2/60 s holds at least one 0.02 s step
  }
};

struct EnvironmentManagerTest : ::testing::Test, Road {};

TEST_F(EnvironmentManagerTest, ThePartPastTheLimitGoesJustBehindTheFarthestOne) {
  // The limit is z = -50 and the comparison is strict: a part at exactly -50 stays, one at -50.01
  // goes. Each case builds its own Road, so none starts from a ring that an earlier case has
  // turned.
  const struct {
    float nearestZ;
    bool recycled;
  } cases[] = {{-50.0f, false}, {-49.0f, false}, {-50.01f, true}, {-75.0f, true}};
  for (const auto& c : cases) {
    Road world;
    world.parts[0]->GetTransform().SetPosition({1.0f, -0.5f, c.nearestZ});
    world.PhysicsStep();
    if (c.recycled) {
      // The farthest part stands at 120, so the new z is 120 + 40 = 160; x and y are kept.
      EXPECT_EQ(world.parts[0]->GetTransform().Position(), Vector3(1.0f, -0.5f, 160.0f)) << c.nearestZ;
      EXPECT_EQ(world.manager.FarestEnvironment().Get(), world.parts[0]);
      EXPECT_EQ(world.manager.EnvironmentIndex(), 1) << "the second part is the next candidate";
    } else {
      EXPECT_EQ(world.Z(0), c.nearestZ);
      EXPECT_EQ(world.manager.EnvironmentIndex(), 0);
    }
  }
}

TEST_F(EnvironmentManagerTest, PartsAreRecycledCyclicallyInListOrder) {
  for (int round = 0; round < 6; ++round) {
    const int index = round % 4;
    // The farthest part is the one before the candidate in the ring: in round 0 part 3 at 120
    // sends part 0 to 160, in round 1 part 0 at 160 sends part 1 to 200.
    const int farthest = (index + 3) % 4;
    parts[static_cast<std::size_t>(index)]->GetTransform().SetPosition({1.0f, -0.5f, -60.0f});
    const float expected = Z(farthest) + 40.0f;
    PhysicsStep();
    EXPECT_FLOAT_EQ(Z(index), expected) << "round " << round;
    EXPECT_EQ(manager.EnvironmentIndex(), (index + 1) % 4);
  }
}

TEST_F(EnvironmentManagerTest, OnlyTheCandidateIsWatched) {
  parts[1]->GetTransform().SetPosition({1.0f, -0.5f, -80.0f});
  PhysicsStep();
  EXPECT_EQ(Z(1), -80.0f) << "the second part waits for the first one";
}

TEST_F(EnvironmentManagerTest, AMovingRoadStaysGaplessWithAtMostOnePartPerStep) {
  for (SceneObject* part : parts) part->AddComponent<game::LinearMovement>().m_movementSpeed = 40.0f;
  for (int frame = 0; frame < 60 * 12; ++frame) scene.Frame();  // 480 units: three full turns of the ring
  std::vector<float> zs{Z(0), Z(1), Z(2), Z(3)};
  // Any part may lead after the turns, so the gaps are measured in z order and not in list order.
  std::sort(zs.begin(), zs.end());
  for (std::size_t i = 1; i < zs.size(); ++i) EXPECT_NEAR(zs[i] - zs[i - 1], 40.0f, 1e-2f);
  // A part may go two frames past the limit before the next physics step finds it.
  EXPECT_GE(zs.front(), -50.0f - 2.0f * 40.0f / 60.0f - 1e-3f);
}

TEST(EnvironmentManager, AnEmptyRingDoesNothing) {
  engine::Scene scene;
  auto& manager = scene.CreateObject("Environment").AddComponent<game::EnvironmentManager>();
  scene.Load();
  for (int i = 0; i < 10; ++i) scene.Frame();
  EXPECT_FALSE(manager.FarestEnvironment());
}

}  // namespace
