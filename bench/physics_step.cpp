// One physics step with 100 dynamic limbs in the air and on the ground (ten broken-apart enemies of
// ten limbs each, pushed and spun the way a kill breaks them apart, thrown again every 0.8 s so that
// they never come to rest). Reports the time per step and the heap allocations per step (operator new,
// counted by the bench support, plus Bullet's own allocator, which operator new never sees).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int COPIES = 10;
constexpr int LIMBS_PER_COPY = 10;
constexpr int STEPS_PER_THROW = 40;  // 0.8 s: limbs fly, land and tumble, but do not fall asleep

// Heap allocations so far while counting is on, Bullet's included.
std::uint64_t Allocations() {
  return bench_support::g_allocations.load() + engine::PhysicsWorld::BackendAllocationCount();
}

struct Battlefield {
  Battlefield() : world(scene.AddSystem<engine::PhysicsWorld>()) {
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});
    for (int copy = 0; copy < COPIES; ++copy) {
      engine::SceneObject& root = scene.CreateObject("Copy");
      root.GetTransform().SetPosition({static_cast<float>(copy) * 3.0f - 13.5f, 0, 10});
      for (int i = 0; i < LIMBS_PER_COPY; ++i) {
        engine::SceneObject& limb = scene.CreateObject("Limb", &root);
        limb.GetTransform().SetLocalPosition({static_cast<float>(i % 2) * 0.5f - 0.25f, 0.4f + 0.35f * static_cast<float>(i / 2), 0});
        engine::Rigidbody& body = limb.AddComponent<engine::Rigidbody>();
        body.SetMass(i < 2 ? 4.0f : 1.0f);
        if (i % 2 == 0) {
          auto& capsule = limb.AddComponent<engine::CapsuleCollider>();
          capsule.SetRadius(0.12f);
          capsule.SetHeight(0.6f);
        } else {
          limb.AddComponent<engine::BoxCollider>().SetSize({0.25f, 0.3f, 0.25f});
        }
        limbs.push_back(&body);
        starts.push_back(limb.GetTransform().LocalPosition());
      }
      copies.push_back(&root);
    }
    scene.Load();
  }

  // Puts every limb back together and breaks them apart again, as a kill does.
  void Throw() {
    for (std::size_t i = 0; i < limbs.size(); ++i) {
      engine::Rigidbody& limb = *limbs[i];
      limb.GetTransform().SetLocalPosition(starts[i]);
      limb.GetTransform().SetLocalRotation({});
      limb.SetVelocity({});
      limb.SetAngularVelocity({});
      const float scale = 0.5f + 0.05f * static_cast<float>(i % 10);
      limb.AddForce(engine::Vector3{static_cast<float>(i % 3) - 1.0f, 3.0f, 2.0f} * scale * limb.Mass(),
                    engine::ForceMode::IMPULSE);
      limb.AddTorque({0.3f * scale, -0.2f, 0.5f}, engine::ForceMode::IMPULSE);
    }
  }

  engine::Scene scene;
  engine::PhysicsWorld& world;
  std::vector<engine::Rigidbody*> limbs;
  std::vector<engine::Vector3> starts;
  std::vector<engine::SceneObject*> copies;
};

void BM_PhysicsStep100Limbs(benchmark::State& state) {
  Battlefield field;
  field.Throw();
  for (int i = 0; i < 3 * STEPS_PER_THROW; ++i) {  // warm: pairs, manifolds and buffers exist
    if (i % STEPS_PER_THROW == 0) field.Throw();
    field.world.PhysicsStep(field.scene, engine::Time::PHYSICS_STEP);
  }
  field.Throw();
  bench_support::AllocationScope counting;
  std::uint64_t allocations = 0;
  int step = 0;
  for (auto _ : state) {
    if (++step % STEPS_PER_THROW == 0) {
      state.PauseTiming();
      field.Throw();
      state.ResumeTiming();
    }
    const std::uint64_t before = Allocations();
    field.world.PhysicsStep(field.scene, engine::Time::PHYSICS_STEP);
    allocations += Allocations() - before;
  }
  int awake = 0;
  for (const engine::Rigidbody* limb : field.limbs) awake += limb->IsSleeping() ? 0 : 1;
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["bodies_awake"] = awake;
}

// A pooled broken-apart copy going back to its pool and out again during a run: its ten limbs
// leave the world and come back (their bodies and colliders re-register), then a step runs.
void BM_ReuseABrokenApartCopy(benchmark::State& state) {
  Battlefield field;
  field.Throw();
  for (int i = 0; i < STEPS_PER_THROW; ++i) field.world.PhysicsStep(field.scene, engine::Time::PHYSICS_STEP);
  engine::SceneObject& copy = *field.copies.front();
  for (int i = 0; i < 10; ++i) {  // warm
    copy.SetActive(false);
    copy.SetActive(true);
    field.world.PhysicsStep(field.scene, engine::Time::PHYSICS_STEP);
  }
  bench_support::AllocationScope counting;
  const std::uint64_t before = Allocations();
  for (auto _ : state) {
    copy.SetActive(false);
    copy.SetActive(true);
    for (int i = 0; i < LIMBS_PER_COPY; ++i) {
      field.limbs[static_cast<std::size_t>(i)]->AddForce({0, 2, 1}, engine::ForceMode::IMPULSE);
    }
    field.world.PhysicsStep(field.scene, engine::Time::PHYSICS_STEP);
  }
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(Allocations() - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_PhysicsStep100Limbs)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReuseABrokenApartCopy)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
