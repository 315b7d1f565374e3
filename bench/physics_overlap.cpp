// Box queries against a world of 200 colliders: the cost of one strike's zone query, with nothing
// moved since the last query and with one collider moved (the usual case in a run, since enemies
// move every frame). Reports the time per query and the heap allocations per query (operator new,
// counted by the bench support, plus Bullet's own allocator, which operator new never sees).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int ENEMY_LAYER = 8;
constexpr int COLLIDERS = 200;

// Heap allocations so far while counting is on, Bullet's included.
std::uint64_t Allocations() {
  return bench_support::g_allocations.load() + engine::PhysicsWorld::BackendAllocationCount();
}

// 200 colliders along a 100-unit road: enemies (boxes), props (spheres), a few dynamic limbs
// resting on the ground, the player's trigger.
struct Road {
  Road() : world(scene.AddSystem<engine::PhysicsWorld>()) {
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 50});
    ground.AddComponent<engine::BoxCollider>().SetSize({20, 1, 120});
    engine::SceneObject& player = scene.CreateObject("Player");
    player.AddComponent<engine::BoxCollider>().SetTrigger(true);
    for (int i = 0; scene.ObjectCount() < COLLIDERS; ++i) {
      engine::SceneObject& object = scene.CreateObject("Thing");
      const float lane = static_cast<float>(i % 4) * 2.0f - 3.0f;
      const float z = static_cast<float>(i / 4) * 2.0f;
      object.GetTransform().SetPosition({lane, 0.5f, z});
      if (i % 3 == 0) {
        object.SetLayer(ENEMY_LAYER);
        object.AddComponent<engine::BoxCollider>().SetSize({0.8f, 1.8f, 0.8f});
        if (i == 0) first = &object;
      } else if (i % 3 == 1) {
        object.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
      } else {
        object.AddComponent<engine::Rigidbody>();
        object.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
      }
    }
    scene.Load();
    for (int i = 0; i < 100; ++i) world.PhysicsStep(scene, engine::Time::PHYSICS_STEP);  // limbs settle
  }

  engine::Scene scene;
  engine::PhysicsWorld& world;
  engine::SceneObject* first = nullptr;
};

void QueryTheHitZone(benchmark::State& state, bool moveOneCollider) {
  Road road;
  const engine::LayerMask enemies = engine::LayerMask::FromLayers({ENEMY_LAYER});
  const engine::Vector3 centre{0, 1, 6};
  const engine::Vector3 halfSize{4, 1, 3};
  std::size_t found = 0;
  for (int i = 0; i < 10; ++i) found += road.world.OverlapBox(centre, halfSize, {}, enemies).size();  // warm
  found = 0;
  float wobble = 0.0f;
  bench_support::AllocationScope counting;
  const std::uint64_t before = Allocations();
  for (auto _ : state) {
    if (moveOneCollider) {
      wobble = wobble > 0.0f ? -0.001f : 0.001f;
      road.first->GetTransform().SetPosition({-3.0f + wobble, 0.5f, 0});
    }
    const auto hits = road.world.OverlapBox(centre, halfSize, {}, enemies);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  const std::uint64_t allocations = Allocations() - before;
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["colliders"] = static_cast<double>(road.world.ColliderCount());
  state.counters["found_per_call"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_OverlapBoxStillWorld(benchmark::State& state) { QueryTheHitZone(state, false); }
void BM_OverlapBoxAfterAMove(benchmark::State& state) { QueryTheHitZone(state, true); }

BENCHMARK(BM_OverlapBoxStillWorld)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OverlapBoxAfterAMove)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
