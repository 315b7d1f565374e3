/*
 * Checks that an effect deactivates itself once its animation has played through and its layer is
 * no longer blending, using a plain object without a pool. Where an Animator is used, it is added
 * before the handler; without one the effect stays active.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Scene.h"
#include "game/world/PooledFxAnimationHandler.h"

using engine::SceneObject;

namespace {

// A half-second effect animation; the trigger "Blend" re-enters it with a two-second blend.
struct PooledFxAnimationHandlerTest : ::testing::Test {
  // Declared before the scene, so it outlives the Animator that is given its address.
  engine::AnimatorController controller{"Slash"};
  engine::Scene scene;
  SceneObject& effect = scene.CreateObject("HitEffect");

  PooledFxAnimationHandlerTest() {
    engine::AnimatorController::State play;
    play.name = "Play";
    play.length = 0.5f;
    controller.AddState(play);
    engine::AnimatorController::Transition blend;
    blend.trigger = "Blend";
    blend.to = "Play";
    blend.duration = 2.0f;
    controller.AddAnyStateTransition(blend);
  }
  engine::Animator& AddAnimator() {
    auto& animator = effect.AddComponent<engine::Animator>();
    animator.SetController(&controller);
    return animator;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
};

TEST_F(PooledFxAnimationHandlerTest, TheEffectLeavesOnceItsAnimationHasPlayedThrough) {
  AddAnimator();
  effect.AddComponent<game::PooledFxAnimationHandler>();
  scene.Load();
  // Half a second is 30 frames: 29 is just short of it, 32 just past.
  Frames(29);
  EXPECT_TRUE(effect.ActiveSelf());
  Frames(3);
  EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(PooledFxAnimationHandlerTest, TheEffectStaysWhileItsLayerIsBlending) {
  engine::Animator& animator = AddAnimator();
  effect.AddComponent<game::PooledFxAnimationHandler>();
  // Set before Load, so the blend begins at the start. After 60 frames the half-second animation
  // is over, but the blend takes 120 frames; by frame 122 it has ended too and the effect may
  // leave.
  animator.SetTrigger("Blend");
  scene.Load();
  Frames(60);
  EXPECT_GT(animator.GetNormalizedTime(), 1.0f);
  EXPECT_TRUE(effect.ActiveSelf()) << "played through, but still in its transition";
  Frames(62);
  EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(PooledFxAnimationHandlerTest, WithoutAnAnimatorTheEffectStays) {
  effect.AddComponent<game::PooledFxAnimationHandler>();
  scene.Load();
  Frames(120);
  EXPECT_TRUE(effect.ActiveSelf());
}

}  // namespace
