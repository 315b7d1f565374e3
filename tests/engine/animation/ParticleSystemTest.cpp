#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/Scene.h"

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
  // A one-second play at 10 particles a second after a burst of 3, each living half a second.
  ParticleSystemTest() : object(scene.CreateObject("Fx")), particles(object.AddComponent<ParticleSystem>()) {
    particles.SetDuration(1.0f);
    particles.SetEmissionRate(10.0f);
    particles.SetBurstCount(3);
    particles.SetStartLifetime(0.5f);
  }

  engine::Scene scene;
  engine::SceneObject& object;
  ParticleSystem& particles;
};

TEST_F(ParticleSystemTest, EmitsForItsDurationAndIsAliveUntilTheLastParticleDies) {
  scene.Load();
  struct Moment {
    float time;
    int count;
    bool emitting;
    bool alive;
  };
  // Ages and emission are on exact quarters of a second, so the counts are exact.
  const Moment moments[] = {
      {0.00f, 3, true, true},    // the burst, at once when enabled
      {0.25f, 5, true, true},    // + 2 (2.5 due, half a particle owed)
      {0.50f, 5, true, true},    // the burst dies at 0.5 s; + 3
      {0.75f, 5, true, true},
      {1.00f, 5, false, true},   // emission over, particles live on
      {1.25f, 3, false, true},
      {1.50f, 0, false, false},  // the last ones die: the effect is over
  };
  float now = 0.0f;
  for (const Moment& moment : moments) {
    particles.Simulate(moment.time - now);
    now = moment.time;
    EXPECT_EQ(particles.ParticleCount(), moment.count) << "at " << moment.time << " s";
    EXPECT_EQ(particles.IsEmitting(), moment.emitting) << "at " << moment.time << " s";
    EXPECT_EQ(particles.IsAlive(), moment.alive) << "at " << moment.time << " s";
    EXPECT_EQ(particles.IsPlaying(), moment.alive) << "at " << moment.time << " s";
  }
}

TEST_F(ParticleSystemTest, RunsOnGameTimeSoAFrozenGameFreezesIt) {
  scene.Load();
  scene.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 200; ++i) scene.Frame();
  EXPECT_EQ(particles.ParticleCount(), 3);
  EXPECT_TRUE(particles.IsAlive());
  scene.GetTime().SetTimeScale(1.0f);
  for (int i = 0; i < 120; ++i) scene.Frame();  // two seconds
  EXPECT_FALSE(particles.IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutClearRemovesThemAndDisablingDoesBoth) {
  scene.Load();
  particles.Simulate(0.25f);
  particles.Stop();
  EXPECT_FALSE(particles.IsPlaying());
  EXPECT_TRUE(particles.IsAlive()) << "stopped, with particles left";
  particles.Simulate(0.25f);
  EXPECT_EQ(particles.ParticleCount(), 2) << "nothing new, the burst died";
  particles.Clear();
  EXPECT_FALSE(particles.IsAlive());

  particles.Play();
  EXPECT_EQ(particles.ParticleCount(), 3);
  object.SetActive(false);
  EXPECT_EQ(particles.ParticleCount(), 0);
  EXPECT_FALSE(particles.IsAlive());
  object.SetActive(true);
  EXPECT_EQ(particles.ParticleCount(), 3) << "enabling plays it again from the start";
  EXPECT_TRUE(particles.IsEmitting());
}

TEST_F(ParticleSystemTest, ALoopingSystemKeepsEmittingAndPlayOnEnableCanBeOff) {
  particles.SetLooping(true);
  scene.Load();
  for (int i = 0; i < 20; ++i) particles.Simulate(0.25f);
  EXPECT_TRUE(particles.IsEmitting());
  EXPECT_GT(particles.ParticleCount(), 0);

  engine::SceneObject& idle = scene.CreateObject("Idle");
  idle.SetActive(false);
  ParticleSystem& quiet = idle.AddComponent<ParticleSystem>();
  quiet.SetPlayOnEnable(false);
  idle.SetActive(true);
  EXPECT_FALSE(quiet.IsAlive());
  EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
  particles.SetMaxParticles(4);
  particles.SetBurstCount(10);
  scene.Load();
  EXPECT_EQ(particles.ParticleCount(), 4);
  particles.Emit(5);
  EXPECT_EQ(particles.ParticleCount(), 4);
}

// Sparks leave the object's position, spread in every direction at no more than the start speed,
// fall under gravity times its modifier, and fly the same way in every run.
TEST_F(ParticleSystemTest, ParticlesFlyOutFromTheirEmissionPointAndFallUnderGravity) {
  const engine::Vector3 origin{2.0f, 1.0f, -3.0f};
  const auto burst = [&origin](engine::SceneObject& fx, ParticleSystem& system) {
    fx.GetTransform().SetPosition(origin);
    system.SetBurstCount(40);
    system.SetMaxParticles(40);
    system.SetEmissionRate(0.0f);
    system.SetStartSpeed(4.0f);
    system.SetGravityModifier(1.0f);
    system.SetStartLifetime(5.0f);
  };
  burst(object, particles);
  scene.Load();
  ASSERT_EQ(particles.ParticleCount(), 40);
  for (const ParticleSystem::Particle& spark : particles.Particles()) EXPECT_EQ(spark.position, engine::Vector3::Zero());

  const float seconds = 0.5f;
  particles.Simulate(seconds);
  const float drop = 0.5f * ParticleSystem::GRAVITY * seconds * seconds;
  float lowest = 0.0f, highest = 0.0f, leftmost = 0.0f, rightmost = 0.0f;
  for (const ParticleSystem::Particle& spark : particles.Particles()) {
    // Undo the fall: what is left is the flight at the start velocity, within the speed's reach.
    const engine::Vector3 flight = spark.position + engine::Vector3{0.0f, drop, 0.0f};
    EXPECT_LE(flight.Magnitude(), 4.0f * seconds + 0.05f);
    EXPECT_GE(flight.Magnitude(), 0.5f * 4.0f * seconds - 0.05f) << "no spark is left standing";
    EXPECT_NEAR(spark.velocity.y, flight.y / seconds - ParticleSystem::GRAVITY * seconds, 0.3f);
    lowest = std::min(lowest, flight.y), highest = std::max(highest, flight.y);
    leftmost = std::min(leftmost, flight.x), rightmost = std::max(rightmost, flight.x);
  }
  EXPECT_LT(lowest, -0.5f);
  EXPECT_GT(highest, 0.5f);
  EXPECT_LT(leftmost, -0.5f);
  EXPECT_GT(rightmost, 0.5f);

  engine::Scene again;
  engine::SceneObject& twin = again.CreateObject("Fx");
  ParticleSystem& copy = twin.AddComponent<ParticleSystem>();
  burst(twin, copy);
  again.Load();
  copy.Simulate(seconds);
  ASSERT_EQ(copy.ParticleCount(), particles.ParticleCount());
  for (int i = 0; i < copy.ParticleCount(); ++i) EXPECT_EQ(copy.Particles()[i].position, particles.Particles()[i].position);
}

}  // namespace
