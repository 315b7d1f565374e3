/*
 * Checks two components that tidy up a pooled effect, on a plain object without a pool: one
 * deactivates the object when its particle system has finished, the other clears the trail when
 * the object is deactivated. Both are also run without the component they work on; the particle
 * handler then logs an error, while the trail cleaner stays silent.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/world/PooledFxParticleSystemHandler.h"
#include "game/world/PooledTrailRendererCleaner.h"

using engine::SceneObject;

namespace {

struct PooledEffectTest : ::testing::Test {
  engine::Scene scene;
  SceneObject& effect = scene.CreateObject("HitEffect");

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
};

TEST_F(PooledEffectTest, AParticleEffectLeavesOnceItsLastParticleIsGone) {
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  particles.SetDuration(0.25f);       // emits for 15 frames
  particles.SetStartLifetime(0.25f);  // the last ones live 15 frames more
  effect.AddComponent<game::PooledFxParticleSystemHandler>();
  scene.Load();
  // Frame 25 lies between the end of emission at 15 and the end of the last particles at 30; frame
  // 35 lies past both.
  Frames(25);
  EXPECT_TRUE(effect.ActiveSelf()) << "no longer emitting, but particles are left";
  EXPECT_FALSE(particles.IsEmitting());
  Frames(10);
  EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(PooledEffectTest, AParticleHandlerWithoutParticlesReportsItAndStays) {
  effect.AddComponent<game::PooledFxParticleSystemHandler>();
  engine::LogCapture log;
  scene.Load();
  Frames(30);
  // The list holds one entry after 30 frames, so the report is not repeated each frame.
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), (std::vector<std::string>{"No particle system attached to the gameobject"}));
  EXPECT_TRUE(effect.ActiveSelf());
}

TEST_F(PooledEffectTest, AReturnedTrailForgetsItsPoints) {
  auto& trail = effect.AddComponent<engine::TrailRenderer>();
  effect.AddComponent<game::PooledTrailRendererCleaner>();
  scene.Load();
  for (int i = 0; i < 5; ++i) {
    effect.GetTransform().SetPosition({0, 0, static_cast<float>(i)});
    scene.Frame();
  }
  ASSERT_GT(trail.PositionCount(), 1);
  effect.SetActive(false);
  // Checked without a frame in between: the points go during the deactivation itself, so the jump
  // to z = 50 has no old point to be joined to.
  EXPECT_EQ(trail.PositionCount(), 0);
  effect.GetTransform().SetPosition({0, 0, 50});
  effect.SetActive(true);
  scene.Frame();
  EXPECT_EQ(trail.PositionCount(), 1) << "no streak from the old place";
}

TEST_F(PooledEffectTest, ATrailCleanerWithoutATrailDoesNothing) {
  effect.AddComponent<game::PooledTrailRendererCleaner>();
  engine::LogCapture log;
  scene.Load();
  scene.Frame();
  effect.SetActive(false);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
