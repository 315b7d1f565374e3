/*
 * Runs an Animator inside a real scene and checks its current state, its progress through that
 * state and the triggers still set. The fixture builds a three-state controller, attaches it,
 * loads the scene and runs one frame, so its tests begin in Idle. They then set triggers or
 * parameters and run frames of 1/60 s, because a trigger is acted on when a frame runs.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"

using engine::Animator;
using engine::AnimatorController;

namespace {

// A marker like the hit zone's: idle, a slash that ends back in idle, a recovery whose speed follows a
// parameter, and "back to idle" from anywhere.
void AuthorMarker(AnimatorController& controller) {
  controller.AddState({"Idle", 1.0f, 1.0f, "", true, {{"Slash", "Slash", 0.1f}, {"Recovery", "Recovery", 0.0f}}});
  controller.AddState({"Slash", 0.5f, 1.0f, "", false, {{"", "Idle", 0.0f}}});
  // Recovery has no transitions of its own, so it is left through the any-state transition, and
  // its normalized time can run past 1.
  controller.AddState({"Recovery", 1.0f, 1.0f, "recoveryAnimationSpeed", false, {}});
  controller.AddAnyStateTransition({"ReturnToIdle", "Idle", 0.0f});
  controller.AddParameter("recoveryAnimationSpeed");
}

struct AnimatorTest : ::testing::Test {
  // Declared before the scene so that it is destroyed after it; the animator in the scene is given
  // this object's address.
  AnimatorController controller{"Marker"};
  engine::Scene scene;
  Animator* animator = nullptr;
  void SetUp() override {
    AuthorMarker(controller);
    animator = &scene.CreateObject("Marker").AddComponent<Animator>();
    animator->SetController(&controller);
    scene.Load();
    scene.Frame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
};

TEST_F(AnimatorTest, TriggersDriveTransitionsAndAreConsumed) {
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetTrigger("Slash");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Slash");
  EXPECT_FALSE(animator->IsTriggerSet("Slash"));
  // The 0.1 s blend lasts about six frames: still running after the first, over after ten more.
  EXPECT_TRUE(animator->IsInTransition());
  Frames(10);
  EXPECT_FALSE(animator->IsInTransition());
  Frames(30);  // the half-second slash has played once
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AResetTriggerNeverFiresAndAnyStateTransitionsWin) {
  animator->SetTrigger("Slash");
  // The trigger is withdrawn before any frame sees it, which leaves Recovery as the one that
  // fires.
  animator->ResetTrigger("Slash");
  animator->SetTrigger("Recovery");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Recovery");
  animator->SetTrigger("ReturnToIdle");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AStateSpeedParameterScalesItsNormalizedTime) {
  animator->SetFloat("recoveryAnimationSpeed", 2.0f);  // a 0.5 s recovery
  animator->SetTrigger("Recovery");
  Frames(15);  // the state is entered in the first of them and plays from there
  // 15 frames are 0.25 s, doubled by the parameter to 0.5 of the one-second state.
  EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 0.001f);
  scene.GetTime().SetTimeScale(0.0f);
  Frames(30);
  EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 0.001f) << "game time stands still";
}

TEST_F(AnimatorTest, AReenabledAnimatorStartsAgainFromItsDefaultStateKeepingItsParameters) {
  animator->SetFloat("recoveryAnimationSpeed", 2.0f);
  animator->SetTrigger("Recovery");
  Frames(40);
  // 40 frames at double speed come to about 1.33, so the zero expected below can only come from a
  // restart.
  EXPECT_GT(animator->GetNormalizedTime(), 1.0f);
  // Recovery has no transition for this trigger; it is used once the restart has put the animator
  // back in Idle.
  animator->SetTrigger("Slash");
  animator->GetObject().SetActive(false);
  animator->GetObject().SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(animator->GetNormalizedTime(), 0.0f);
  EXPECT_TRUE(animator->IsTriggerSet("Slash")) << "set before the object was shown: it still plays";
  EXPECT_EQ(animator->GetFloat("recoveryAnimationSpeed"), 2.0f);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Slash");
}

TEST_F(AnimatorTest, ReplacingTheControllerRestartsInItsDefaultState) {
  AnimatorController other("Other");
  other.AddState({"Run", 1.0f, 1.0f, "", true, {}});
  animator->SetTrigger("Slash");
  animator->SetController(&other);
  EXPECT_EQ(animator->CurrentStateName(), "Run");
  // Unlike disabling and enabling, a change of controller discards pending triggers.
  EXPECT_FALSE(animator->IsTriggerSet("Slash"));
  // Detaches the local controller before it goes out of scope, as the fixture's scene lives
  // longer.
  animator->SetController(nullptr);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "");
}

}  // namespace
