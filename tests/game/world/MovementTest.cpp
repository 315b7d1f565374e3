/*
 * Checks the scripts that move world objects by running a scene frame by frame and comparing
 * positions with speed times time. MovementTest gives the frame-driven movers a scene with a
 * GameManager, whose run time feeds TimeAndPositionBasedMovement. LinearPhysicMovement gets a
 * scene per case, as it depends on a PhysicsWorld and a Rigidbody. Edge cases are a time scale of
 * zero, a missing game flow and a destination closer than one step.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/world/DirectionBasedLinearMovement.h"
#include "game/world/LinearMovement.h"
#include "game/world/LinearPhysicMovement.h"
#include "game/world/PositionBasedMovement.h"
#include "game/world/TimeAndPositionBasedMovement.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float FRAME = engine::Time::FIXED_FRAME_STEP;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct MovementTest : ::testing::Test {
  // Declared before the scene, so it is already capturing when the GameManager is built and still
  // is when the scene is torn down.
  engine::LogCapture quiet;  // the flow has no canvases here
  engine::Scene scene;
  game::GameManager& flow = scene.CreateObject("GameManager").AddComponent<game::GameManager>();

  template <class Kind>
  Kind& AddMover(const Vector3& position, const Quaternion& rotation = Quaternion::Identity()) {
    SceneObject& object = scene.CreateObject("Mover");
    object.GetTransform().SetPositionAndRotation(position, rotation);
    return object.AddComponent<Kind>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
};

TEST_F(MovementTest, LinearMovementGoesTowardsDecreasingZWhateverItsRotation) {
  auto& mover = AddMover<game::LinearMovement>({2, 1, 10}, Quaternion::Euler(0, 90, 0));
  scene.Load();
  Frames(60);
  // Sixty frames make one second, so z goes from 10 to 7 although the object is turned by 90
  // degrees.
  ExpectNear(mover.GetTransform().Position(), {2, 1, 10 - 3.0f * 60 * FRAME});
}

TEST_F(MovementTest, DirectionBasedMovementFollowsItsOwnForward) {
  auto& turned = AddMover<game::DirectionBasedLinearMovement>({0, 0, 0}, Quaternion::Euler(0, 90, 0));
  auto& straight = AddMover<game::DirectionBasedLinearMovement>({0, 0, 0});
  straight.m_movementSpeed = 6.0f;
  scene.Load();
  Frames(30);
  const Vector3 turnedForward = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
  ExpectNear(turned.GetTransform().Position(), turnedForward * (3.0f * 30 * FRAME));
  ExpectNear(straight.GetTransform().Position(), {0, 0, 6.0f * 30 * FRAME});
}

TEST_F(MovementTest, PositionBasedMovementLandsExactlyOnItsDestinationAndStays) {
  // The destination is left at the origin. From (3, 0, 4) the distance is 5, and a step of 3
  // leaves 2/5 of it: (1.2, 0, 1.6).
  const struct {
    Vector3 start;
    Vector3 afterOneStep;
  } cases[] = {
      {{0, 0, 11}, {0, 0, 8}},  // a full step of 3
      {{0, 0, 1}, {0, 0, 0}},   // 1 short: lands on it, no overshoot
      {{3, 0, 4}, {1.2f, 0, 1.6f}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  std::vector<game::PositionBasedMovement*> movers;
  for (const auto& c : cases) {
    movers.push_back(&AddMover<game::PositionBasedMovement>(c.start));
    movers.back()->m_movementSpeed = 3.0f / FRAME;  // 3 units per frame
  }
  scene.Load();
  scene.Frame();
  for (std::size_t i = 0; i < movers.size(); ++i) ExpectNear(movers[i]->GetTransform().Position(), cases[i].afterOneStep);
  Frames(10);
  // Compared exactly: a step longer than the remaining distance must end on the destination
  // itself, and further frames must not push the object off it.
  EXPECT_EQ(movers[1]->GetTransform().Position(), Vector3(0, 0, 0));
  EXPECT_EQ(movers[2]->GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(MovementTest, TimeAndPositionBasedMovementFollowsTheRunsElapsedTime) {
  auto& mover = AddMover<game::TimeAndPositionBasedMovement>({0, 0, 500});
  mover.m_destination = {0, 0, -100};
  mover.m_timeBasedSpeed = engine::AnimationCurve::Linear(0.0f, 5.0f, 60.0f, 10.0f);
  scene.Load();
  scene.Frame();
  flow.StartGame();
  // 1800 frames are 30 s of the 60 s curve, halfway between 5 and 10. The mover has covered about
  // 30 * 6.25 = 187.5 units by then and is far from its destination, so the next frame is a full
  // step.
  Frames(1800);
  EXPECT_NEAR(mover.SpeedBuffer(), 7.5f, 0.01f);
  const float z = mover.GetTransform().Position().z;
  scene.Frame();
  EXPECT_NEAR(z - mover.GetTransform().Position().z, 7.5f * FRAME, 1e-3f);
  flow.GameOver();
  Frames(60);
  EXPECT_NEAR(mover.SpeedBuffer(), 7.5f, 0.01f) << "after the run it keeps the speed it had at the end";
}

TEST_F(MovementTest, TimeAndPositionBasedMovementWithoutAGameFlowStandsStill) {
  // Load and one frame carry out the destruction before the mover is added. The flow reference
  // must not be used after this.
  scene.Destroy(flow.GetObject());
  scene.Load();
  scene.Frame();
  auto& mover = AddMover<game::TimeAndPositionBasedMovement>({0, 0, 5});
  // At 4 units per second the mover would cover 2 units in 30 frames, so an unchanged position
  // shows that the missing flow stops it.
  mover.m_timeBasedSpeed = engine::AnimationCurve::Constant(4.0f);
  Frames(30);
  EXPECT_EQ(mover.GetTransform().Position(), Vector3(0, 0, 5));
}

TEST_F(MovementTest, AFrameWithoutGameTimeMovesNothing) {
  auto& linear = AddMover<game::LinearMovement>({0, 0, 10});
  auto& direction = AddMover<game::DirectionBasedLinearMovement>({0, 0, 10});
  auto& position = AddMover<game::PositionBasedMovement>({0, 0, 10});
  auto& timed = AddMover<game::TimeAndPositionBasedMovement>({0, 0, 10});
  // The constant curve gives this mover a speed even at run time 0, so it is the zero time step
  // that holds it.
  timed.m_timeBasedSpeed = engine::AnimationCurve::Constant(4.0f);
  scene.GetTime().SetTimeScale(0.0f);
  scene.Load();
  flow.StartGame();
  Frames(30);
  for (const engine::Component* mover : {static_cast<engine::Component*>(&linear), static_cast<engine::Component*>(&direction),
                                         static_cast<engine::Component*>(&position), static_cast<engine::Component*>(&timed)}) {
    EXPECT_EQ(mover->GetTransform().Position(), Vector3(0, 0, 10));
  }
}

TEST(LinearPhysicMovement, TheBodyIsMovedTowardsDecreasingZEveryPhysicsStep) {
  // Fifty steps of 0.02 s at 3 units per second give 3 units, so z ends at 17 in the first case.
  const struct {
    float timeScale;
    bool withBody;
    float expectedZ;
  } cases[] = {
      {1.0f, true, 20.0f - 3.0f * 50 * engine::Time::PHYSICS_STEP},  // one second: 50 steps
      {0.0f, true, 20.0f},                                           // no game time, no step
      {1.0f, false, 20.0f},                                          // nothing to move it with
  };
  for (const auto& c : cases) {
    engine::Scene scene;
    scene.AddSystem<engine::PhysicsWorld>();
    SceneObject& road = scene.CreateObject("RoadPart");
    road.GetTransform().SetPosition({1, 0, 20});
    road.AddComponent<engine::BoxCollider>();
    // Kinematic, so gravity does not pull the body and y stays 0; the movement script alone moves
    // it.
    if (c.withBody) road.AddComponent<engine::Rigidbody>().SetKinematic(true);
    road.AddComponent<game::LinearPhysicMovement>();
    scene.GetTime().SetTimeScale(c.timeScale);
    scene.Load();
    for (int i = 0; i < 60; ++i) scene.Frame();
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", body " << c.withBody);
    ExpectNear(road.GetTransform().Position(), {1, 0, c.expectedZ}, 1e-3f);
  }
}

}  // namespace
