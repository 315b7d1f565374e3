// A model's rig: each joint swings about its axis in the cycle, opposite phases opposite; a keyed
// state takes its joint over while the animator plays it, then gives it back to the cycle, with the
// trail drawn only then; a paused game stands still.
#include "engine/animation/PartRig.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// The angle about x that the joint's rotation makes from identity, in degrees.
float PitchOf(const engine::Transform& joint) {
  // Turning the down vector by an angle a about x gives y = -cos a and z = -sin a, so negating
  // both hands atan2 the sine and cosine. The result keeps its sign and covers the half turn
  // either way, which lets -150 be read back directly.
  const Vector3 down = joint.LocalRotation() * Vector3{0.0f, -1.0f, 0.0f};
  return std::atan2(-down.z, -down.y) * 57.29578f;
}

// Member order matters: the references are initialised from the scene and from each other, top to
// bottom. The controller comes before the scene, so it is destroyed after it and the pointer given
// to the animator stays valid throughout.
struct PartRigTest : ::testing::Test {
  engine::AnimatorController controller{"Character"};
  engine::Scene scene;
  engine::SceneObject& model = scene.CreateObject("Model");
  engine::Transform& left = scene.CreateObject("LeftLeg", &model).GetTransform();
  engine::Transform& right = scene.CreateObject("RightLeg", &model).GetTransform();
  engine::Transform& arm = scene.CreateObject("Arm", &model).GetTransform();
  engine::Animator& animator = model.AddComponent<engine::Animator>();
  engine::PartRig& rig = model.AddComponent<engine::PartRig>();
  engine::TrailRenderer& trail = scene.CreateObject("Tip", &arm.GetObject()).AddComponent<engine::TrailRenderer>();

  PartRigTest() {
    controller.AddParameter("Attack");
    controller.AddState({"Run", 1.0f, 1.0f, "", true, {}});
    controller.AddState({"Attack", 0.5f, 1.0f, "", false, {{"", "Run", 0.0f}}});
    controller.AddAnyStateTransition({"Attack", "Attack", 0.0f});
    animator.SetController(&controller);
    rig.m_cyclesPerSecond = 1.0f;  // 60 frames a cycle
    rig.AddSwing(left, {1.0f, 0.0f, 0.0f}, 30.0f, 0.0f);
    // A phase of 0.5 is half a cycle, which negates the sine: at frame 15 the left leg is at 30
    // degrees and this one at -30.
    rig.AddSwing(right, {1.0f, 0.0f, 0.0f}, 30.0f, 0.5f);
    rig.AddSwing(arm, {1.0f, 0.0f, 0.0f}, 10.0f, 0.0f);
    // Keys pair the state's normalized time with degrees. The last two are equal, so the arm holds
    // -150 from 0.3 on and a check there does not depend on the exact frame.
    rig.SetKeyedState(animator, "Attack", arm, {1.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.3f, -150.0f}, {1.0f, -150.0f}});
    rig.SetKeyedTrail(trail);
    scene.Load();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
};

TEST_F(PartRigTest, JointsSwingInTheCycleOppositePhasesOpposite) {
  struct Row {
    int frames;  // from the start
    float left;  // degrees
  };
  const Row rows[] = {{15, 30.0f}, {30, 0.0f}, {45, -30.0f}, {60, 0.0f}};
  int done = 0;
  for (const Row& row : rows) {
    // Rows count from the start, so only the difference is run, 15 frames each time.
    Frames(row.frames - done);
    done = row.frames;
    // Near a zero crossing one frame moves the leg about 3 degrees, so this tolerance catches a
    // slip of a single frame.
    EXPECT_NEAR(PitchOf(left), row.left, 1.5f) << "frame " << row.frames;
    EXPECT_NEAR(PitchOf(right), -row.left, 1.5f) << "frame " << row.frames;
  }
  EXPECT_FALSE(trail.Emitting()) << "no trail while running";
}

TEST_F(PartRigTest, TheKeyedStateTakesItsJointAndGivesItBack) {
  Frames(3);
  animator.SetTrigger("Attack");
  Frames(16);  // about 0.5 of the state's normalized time
  ASSERT_EQ(animator.CurrentStateName(), "Attack");
  EXPECT_NEAR(PitchOf(arm), -150.0f, 2.0f) << "raised as keyed";
  EXPECT_TRUE(trail.Emitting());
  // The 19 is the 3 frames before the trigger plus the 16 after: the legs' cycle neither restarts
  // nor stops for the attack.
  EXPECT_NEAR(PitchOf(left), 30.0f * std::sin(6.2831853f * 19.0f / 60.0f), 1.5f) << "the others run on";
  // That makes 46 frames since the trigger, well past the 30 that the half-second state lasts.
  Frames(30);
  ASSERT_EQ(animator.CurrentStateName(), "Run");
  EXPECT_LT(std::fabs(PitchOf(arm)), 10.5f) << "back in the cycle";
  EXPECT_FALSE(trail.Emitting());
}

TEST_F(PartRigTest, APausedGameStandsStill) {
  // Frame 10 leaves the leg near 26 degrees, so a fall back to rest would show as well as further
  // motion.
  Frames(10);
  const float before = PitchOf(left);
  scene.GetTime().SetTimeScale(0.0f);
  Frames(20);
  EXPECT_FLOAT_EQ(PitchOf(left), before);
}

TEST(PartRigKeys, TheKeysAreEasedOutBetweenThemAndHeldBeyond) {
  engine::Scene scene;
  engine::SceneObject& model = scene.CreateObject("Model");
  engine::Transform& arm = scene.CreateObject("Arm", &model).GetTransform();
  auto& rig = model.AddComponent<engine::PartRig>();
  rig.SetKeyedState(nullptr, "Attack", arm, {1.0f, 0.0f, 0.0f}, {{0.2f, 0.0f}, {0.6f, -100.0f}});
  EXPECT_FLOAT_EQ(rig.KeyedDegrees(0.0f), 0.0f);
  // Time 0.4 is halfway from 0.2 to 0.6, and 1 - (1 - 0.5)^2 = 0.75 of -100 is -75; linear
  // blending would give -50.
  EXPECT_FLOAT_EQ(rig.KeyedDegrees(0.4f), -75.0f) << "half way in time, three quarters of the way";
  EXPECT_FLOAT_EQ(rig.KeyedDegrees(0.9f), -100.0f);
}

}  // namespace
