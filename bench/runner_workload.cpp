// The standard runner workload: one fixed minute of the game's busiest kind of play, on the game's
// real components, for comparison with other engines running the same workload. Prints, for each
// whole run, the CPU time per frame (less the start-up of an empty scene), the heap allocations per
// frame after the first 10 s (the first run's figure is the cold one: nothing was warm before it),
// and the enemies and limbs alive; then the medians, the physics step's share, the peak memory and
// the workload's counters. Nothing here is tuned: the numbers below are the workload's definition.
//
//   runner_workload [--scale K] [--lanes] [--runs N]
//
// --scale K (default 1) multiplies the spawning rate and both pools by K: the same play, K times as
// busy; --scale 1 is the standard workload. On its own the road is K times as crowded: K times the
// enemies meet the same strike zones and their limbs heap on the same stretch of road, so the pairs
// of touching bodies grow faster than K (the pile's density grows too). With --lanes the K times
// busier play runs on K roads side by side, each one as busy as the standard workload (spawns taken
// by the roads in turn, every strike striking on each road): the same density, K times the play.
// Both print the physics' own load per step (pairs of overlapping boxes, pairs touching, contact
// points), against which a cost is compared. --runs N (default 5) sets the number of whole runs.
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <ctime>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameTags.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/world/Enemy.h"
#include "game/world/EnemyDismemberment.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/LinearMovement.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr int FRAMES = 3600;  // 60 s at 1/60 s
constexpr std::uint32_t SEED = 12345;
constexpr int ENEMY_POOL = 80;
constexpr int COPY_POOL = 30;
constexpr double SPAWN_INTERVAL = 1.0 / 6.0;   // seconds: 6 enemies per second in all
constexpr double STRIKE_INTERVAL = 1.0 / 3.0;  // seconds
constexpr float MIN_SPEED = 3.0f;
constexpr float MAX_SPEED = 10.0f;
constexpr float LIMB_DENSITY = 10.0f;
constexpr float LIFETIME = 2.0f;  // seconds a broken-apart copy stays apart
constexpr int GROUND_LAYER = 0;
constexpr int ENEMY_LAYER = 8;
constexpr int LIMB_LAYER = 9;
constexpr int DEFAULT_RUNS = 5;
constexpr int MAX_SCALE = 64;
constexpr int ALLOCATION_FRAMES_FROM = 600;  // after the first 10 s
constexpr int AVERAGES_FROM = 900;           // after the first 15 s

constexpr float LANE_SPACING = 20.0f;  // x between roads side by side: their limbs never meet
constexpr float GROUND_WIDTH = 40.0f;
const std::array<Vector3, 3> SPAWN_POINTS = {Vector3{-1, 1, 60}, Vector3{0, 1, 70}, Vector3{1, 1, 80}};
const Vector3 ZONE_CENTRE{0, 1, 15};
const Vector3 PERFECT_HALF_SIZE{2, 2, 1};  // 4 x 4 x 2
const Vector3 HIT_HALF_SIZE{2, 2, 3};      // 4 x 4 x 6

struct Limb {
  Vector3 offset;    // from the enemy's foot point
  Vector3 halfSize;
  bool heavy;
};
const std::array<Limb, 6> LIMBS = {{
    {{0, 1.75f, 0}, {0.2f, 0.2f, 0.2f}, false},       // head
    {{0, 1.15f, 0}, {0.3f, 0.35f, 0.175f}, true},     // torso
    {{-0.45f, 1.15f, 0}, {0.1f, 0.35f, 0.1f}, false},  // arms
    {{0.45f, 1.15f, 0}, {0.1f, 0.35f, 0.1f}, false},
    {{-0.15f, 0.38f, 0}, {0.125f, 0.375f, 0.125f}, true},  // legs
    {{0.15f, 0.38f, 0}, {0.125f, 0.375f, 0.125f}, true},
}};

struct Counters {
  int spawned = 0;
  int strikes = 0;
  int kills = 0;
  int perfectKills = 0;
  int escaped = 0;
  int poolExhausted = 0;
  double aliveSum = 0.0;
  double limbsSum = 0.0;
  int sampledFrames = 0;
  // The physics' load, summed over the steps after the first 15 s.
  double pairsSum = 0.0;
  double touchingSum = 0.0;
  double pointsSum = 0.0;
  int sampledSteps = 0;
};

// One run's shared state: its counters and the workload's own random source (every draw of the
// workload comes from it, in a fixed order).
struct Run {
  Run(int scale, int lanes)
      : enemyPool(ENEMY_POOL * scale), copyPool(COPY_POOL * scale), spawnInterval(SPAWN_INTERVAL / scale), lanes(lanes) {}
  int enemyPool;
  int copyPool;
  double spawnInterval;  // seconds
  int lanes;             // roads side by side, 1 for the standard workload
  Counters counters;
  engine::Random random{SEED};
  std::vector<engine::Ref<engine::SceneObject>> enemies;
  std::vector<engine::Ref<engine::SceneObject>> copies;
};
Run* g_run = nullptr;

// Counts kills as the game announces them.
class KillCounter : public engine::Component {
protected:
  void OnEnabled() override { game::Enemy::OnKilledWithPerfect.Subscribe<&KillCounter::Killed>(this); }
  void OnDisabled() override { game::Enemy::OnKilledWithPerfect.Unsubscribe<&KillCounter::Killed>(this); }

private:
  void Killed(engine::SceneObject&, bool perfect) {
    ++g_run->counters.kills;
    if (perfect) ++g_run->counters.perfectKills;
  }
};

// On an enemy: one that leaves the road behind the player escaped.
class EscapeProbe : public engine::Component {
protected:
  void OnDisabled() override {
    if (GetTransform().Position().z < -20.0f) ++g_run->counters.escaped;
  }
};

// On a broken-apart copy, after its EnemyDismemberment (whose own pushes are zero here): gives each
// limb the workload's impulse and spin.
class WorkloadPush : public engine::Component {
public:
  std::vector<engine::Ref<engine::Rigidbody>> limbs;

protected:
  void OnEnabled() override {
    engine::Random& random = g_run->random;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
      engine::Rigidbody* body = limbs[i].Get();
      if (!body) continue;
      const float m = body->Mass();
      const float x = 4.0f * LIMBS[i].offset.x + random.Range(-1.0f, 1.0f);
      const float y = random.Range(3.0f, 6.0f);
      const float z = random.Range(2.0f, 6.0f);
      body->AddForce(Vector3{x, y, z} * m, engine::ForceMode::IMPULSE);
      const float tx = random.Range(-1.0f, 1.0f);
      const float ty = random.Range(-1.0f, 1.0f);
      const float tz = random.Range(-1.0f, 1.0f);
      body->AddTorque(Vector3{tx, ty, tz} * (m * 0.05f), engine::ForceMode::IMPULSE);
    }
  }
};

// Spawns on a fixed clock and strikes on another, with two box queries as the weapon does.
class WorkloadDriver : public engine::Component {
public:
  engine::Ref<game::Pool> enemyPool;
  engine::LayerMask enemyMask = engine::LayerMask::FromLayers({ENEMY_LAYER});

protected:
  void OnCreated() override {
    m_struck.reserve(static_cast<std::size_t>(g_run->enemyPool));
    m_nextSpawn = g_run->spawnInterval;
  }

  void OnFrame() override {
    const double now = GetTime().GameTime();
    while (m_nextSpawn <= now + 1e-9) {
      Spawn();
      m_nextSpawn += g_run->spawnInterval;
    }
    while (m_nextStrike <= now + 1e-9) {
      Strike();
      m_nextStrike += STRIKE_INTERVAL;
    }
    if (GetTime().FrameCount() > static_cast<std::uint64_t>(AVERAGES_FROM)) Sample();
  }

private:
  // Road `lane`'s offset from the standard road; the roads lie side by side, centred on it.
  static Vector3 LaneOffset(int lane) {
    return {(static_cast<float>(lane) - 0.5f * static_cast<float>(g_run->lanes - 1)) * LANE_SPACING, 0.0f, 0.0f};
  }

  void Spawn() {
    engine::Random& random = g_run->random;
    const Vector3 offset = LaneOffset(m_nextLane);
    m_nextLane = (m_nextLane + 1) % g_run->lanes;
    const int point = random.Range(0, static_cast<int>(SPAWN_POINTS.size()));
    const float speed = random.Range(MIN_SPEED, MAX_SPEED);
    engine::SceneObject* enemy = enemyPool->GetPooledObject();
    if (!enemy) {
      ++g_run->counters.poolExhausted;
      return;
    }
    enemy->GetTransform().SetPositionAndRotation(SPAWN_POINTS[static_cast<std::size_t>(point)] + offset,
                                                 Quaternion::Identity());
    enemy->GetComponent<game::LinearMovement>()->m_movementSpeed = speed;
    ++g_run->counters.spawned;
  }

  void StrikeZone(const Vector3& centre, const Vector3& halfSize, bool perfect) {
    auto* world = engine::PhysicsWorld::Of(GetScene());
    m_struck.clear();
    for (engine::Collider* collider : world->OverlapBox(centre, halfSize, Quaternion::Identity(), enemyMask)) {
      m_struck.push_back(&collider->GetObject());
    }
    for (engine::SceneObject* enemy : m_struck) game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(*enemy, perfect);
  }

  void Strike() {
    ++g_run->counters.strikes;
    for (int lane = 0; lane < g_run->lanes; ++lane) {
      StrikeZone(ZONE_CENTRE + LaneOffset(lane), PERFECT_HALF_SIZE, true);
      StrikeZone(ZONE_CENTRE + LaneOffset(lane), HIT_HALF_SIZE, false);
    }
  }

  void Sample() {
    int alive = 0;
    for (const auto& enemy : g_run->enemies) alive += enemy && enemy->ActiveSelf() ? 1 : 0;
    int limbs = 0;
    for (const auto& copy : g_run->copies) {
      if (!copy || !copy->ActiveSelf()) continue;
      for (engine::SceneObject* limb : copy->Children()) limbs += limb->ActiveSelf() ? 1 : 0;
    }
    g_run->counters.aliveSum += alive;
    g_run->counters.limbsSum += limbs;
    ++g_run->counters.sampledFrames;
  }

  double m_nextSpawn = 0.0;
  double m_nextStrike = STRIKE_INTERVAL;
  int m_nextLane = 0;
  std::vector<engine::SceneObject*> m_struck;  // borrowed within one strike
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Brackets the physics world's step so its share of the frame can be measured.
class StepClock : public engine::SceneSystem {
public:
  StepClock(double& total, bool isStart) : m_total(total), m_isStart(isStart) {}
  void PhysicsStep(engine::Scene& scene, float) override {
    if (m_isStart) {
      s_startedAt = CpuSeconds();
      return;
    }
    m_total += CpuSeconds() - s_startedAt;
    if (!g_run || scene.GetTime().FrameCount() <= static_cast<std::uint64_t>(AVERAGES_FROM)) return;
    const engine::PhysicsWorld::Statistics load = engine::PhysicsWorld::Of(scene)->LastStep();
    Counters& counters = g_run->counters;
    counters.pairsSum += static_cast<double>(load.broadphasePairs);
    counters.touchingSum += static_cast<double>(load.touchingPairs);
    counters.pointsSum += static_cast<double>(load.contactPoints);
    ++counters.sampledSteps;
  }

private:
  static inline double s_startedAt = 0.0;
  double& m_total;
  bool m_isStart;
};

void BuildScene(engine::Scene& scene, const engine::Template& enemyTemplate, const engine::Template& copyTemplate,
                double& physicsSeconds) {
  scene.AddSystem<StepClock>(physicsSeconds, true);
  auto& world = scene.AddSystem<engine::PhysicsWorld>();
  scene.AddSystem<StepClock>(physicsSeconds, false);
  for (int layer = 0; layer < engine::LayerMask::LAYER_COUNT; ++layer) world.SetLayerCollision(ENEMY_LAYER, layer, false);

  engine::SceneObject& ground = scene.CreateObject("Ground");
  ground.SetLayer(GROUND_LAYER);
  ground.GetTransform().SetPosition({0, -0.5f, 0});  // top at y = 0
  ground.AddComponent<engine::BoxCollider>().SetSize(
      {GROUND_WIDTH + LANE_SPACING * static_cast<float>(g_run->lanes - 1), 1, 200});

  engine::SceneObject& pools = scene.CreateObject("Pools");
  pools.AddComponent<game::PoolManager>();
  auto& enemyPool = scene.CreateObject("EnemyPool", &pools).AddComponent<game::Pool>();
  enemyPool.m_prefabToPool = &enemyTemplate;
  enemyPool.m_amount = g_run->enemyPool;
  enemyPool.m_canExpand = false;
  auto& copyPool = scene.CreateObject("CopyPool", &pools).AddComponent<game::Pool>();
  copyPool.m_prefabToPool = &copyTemplate;
  copyPool.m_amount = g_run->copyPool;
  copyPool.m_canExpand = false;

  engine::SceneObject& driver = scene.CreateObject("Driver");
  driver.AddComponent<KillCounter>();
  driver.AddComponent<WorkloadDriver>().enemyPool = &enemyPool;
}

struct RunResult {
  Counters counters;
  double cpuSeconds = 0.0;
  double physicsSeconds = 0.0;
  std::size_t allocationsAfterTenSeconds = 0;
};

RunResult RunOnce(int scale, int lanes) {
  Run run(scale, lanes);
  g_run = &run;
  RunResult result;

  engine::Template copyTemplate("EnemyDismembered", [](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    auto& dismemberment = root.AddComponent<game::EnemyDismemberment>();
    dismemberment.m_memberLifeTime = LIFETIME;
    dismemberment.m_dismemberDirection = Vector3::Zero();  // the workload pushes instead
    dismemberment.m_minSpeedForce = dismemberment.m_maxSpeedForce = 0.0f;
    dismemberment.m_minRotationForce = dismemberment.m_maxRotationForce = 0.0f;
    auto& push = root.AddComponent<WorkloadPush>();
    for (const Limb& limb : LIMBS) {
      engine::SceneObject& part = scene.CreateObject("Limb", &root);
      part.SetLayer(LIMB_LAYER);
      part.SetTag(game::GameTags::ENEMY_MEMBER_PART);
      // The copy stands where the enemy's centre was (1 above its feet).
      part.GetTransform().SetLocalPosition(limb.offset - Vector3{0, 1, 0});
      part.AddComponent<engine::BoxCollider>().SetSize(limb.halfSize * 2.0f);
      auto& body = part.AddComponent<engine::Rigidbody>();
      body.SetMass(LIMB_DENSITY * 8.0f * limb.halfSize.x * limb.halfSize.y * limb.halfSize.z);
      body.SetUseGravity(false);
      part.AddComponent<game::EnemyMemberPart>().m_isHeavy = limb.heavy;
      part.SetActive(false);
      dismemberment.m_memberList.push_back(&part);
      push.limbs.push_back(&body);
    }
    g_run->copies.push_back(&root);
  });
  engine::Template enemyTemplate("Enemy", [&copyTemplate](engine::SceneObject& root) {
    root.SetLayer(ENEMY_LAYER);
    root.SetTag(game::GameTags::ENEMY_TAG);
    root.AddComponent<engine::BoxCollider>().SetSize({1, 2, 1});
    root.AddComponent<game::LinearMovement>();
    root.AddComponent<game::Enemy>().m_dismembermentPrefab = &copyTemplate;
    root.AddComponent<EscapeProbe>();
    g_run->enemies.push_back(&root);
  });

  const double start = CpuSeconds();
  {
    engine::Scene scene("RunnerWorkload", SEED);
    BuildScene(scene, enemyTemplate, copyTemplate, result.physicsSeconds);
    scene.Load();
    std::uint64_t backendAllocationsAtStart = 0;
    for (int frame = 1; frame <= FRAMES; ++frame) {
      if (frame == ALLOCATION_FRAMES_FROM + 1) {
        bench_support::g_allocations = 0;
        bench_support::g_countAllocations = true;
        backendAllocationsAtStart = engine::PhysicsWorld::BackendAllocationCount();
      }
      scene.Frame(engine::Time::FIXED_FRAME_STEP);
    }
    bench_support::g_countAllocations = false;
    // Bullet allocates through its own allocator, which operator new does not see.
    result.allocationsAfterTenSeconds = bench_support::g_allocations.load() +
                                        (engine::PhysicsWorld::BackendAllocationCount() - backendAllocationsAtStart);
    result.cpuSeconds = CpuSeconds() - start;
  }
  result.counters = run.counters;
  g_run = nullptr;
  return result;
}

double EmptySceneStartup() {
  double physicsSeconds = 0.0;
  const double start = CpuSeconds();
  {
    engine::Scene scene("Empty", SEED);
    scene.AddSystem<StepClock>(physicsSeconds, true);
    scene.AddSystem<engine::PhysicsWorld>();
    scene.AddSystem<StepClock>(physicsSeconds, false);
    scene.Load();
  }
  return CpuSeconds() - start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Options {
  int scale = 1;
  int runs = DEFAULT_RUNS;
  bool lanes = false;
};

// A whole positive number no larger than max, or 0 when the text is anything else.
int PositiveNumber(const char* text, int max) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > max) return 0;
  return static_cast<int>(value);
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--lanes") {
      options.lanes = true;
      continue;
    }
    int* target = name == "--scale" ? &options.scale : name == "--runs" ? &options.runs : nullptr;
    const int max = name == "--scale" ? MAX_SCALE : 1000;
    if (!target) {
      std::fprintf(stderr, "runner_workload: unknown option '%s' (options: --scale K, --lanes, --runs N)\n", argv[i]);
      return false;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "runner_workload: %s needs a value\n", argv[i]);
      return false;
    }
    *target = PositiveNumber(argv[++i], max);
    if (*target == 0) {
      std::fprintf(stderr, "runner_workload: %s takes a whole number from 1 to %d, not '%s'\n", name.c_str(), max,
                   argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return EXIT_FAILURE;
  const int allocationFrames = FRAMES - ALLOCATION_FRAMES_FROM;
  const int lanes = options.lanes ? options.scale : 1;
  std::printf("runner workload: %d frames of 1/60 s, physics steps of 0.02 s, seed %u, scale %d (%s), %d runs\n",
              FRAMES, SEED, options.scale,
              lanes > 1 ? "on as many roads side by side" : options.scale > 1 ? "on one road" : "the standard road",
              options.runs);
  std::printf("  run  CPU ms/frame  allocations/frame  enemies alive  limbs alive   (after 10 s; alive: mean after 15 s)\n");
  std::vector<double> frameMs;
  std::vector<double> allocationsPerFrame;
  std::vector<double> physicsShare;
  std::size_t allocationsInAll = 0;  // the exact count behind the per-frame figures
  std::size_t coldAllocations = 0;
  RunResult last;
  for (int i = 0; i < options.runs; ++i) {
    const double empty = EmptySceneStartup();
    last = RunOnce(options.scale, lanes);
    const Counters& c = last.counters;
    frameMs.push_back((last.cpuSeconds - empty) / FRAMES * 1000.0);
    allocationsPerFrame.push_back(static_cast<double>(last.allocationsAfterTenSeconds) / allocationFrames);
    allocationsInAll += last.allocationsAfterTenSeconds;
    if (i == 0) coldAllocations = last.allocationsAfterTenSeconds;
    physicsShare.push_back(last.physicsSeconds / last.cpuSeconds);
    std::printf("  %3d  %12.4f  %17.3f  %13.1f  %11.1f%s\n", i + 1, frameMs.back(), allocationsPerFrame.back(),
                c.aliveSum / std::max(1, c.sampledFrames), c.limbsSum / std::max(1, c.sampledFrames),
                i == 0 ? "   (cold)" : "");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const Counters& c = last.counters;

  std::printf("median of %d runs\n", options.runs);
  std::printf("  CPU time per frame      %.4f ms\n", Median(frameMs));
  std::printf("  physics step share      %.1f %%\n", Median(physicsShare) * 100.0);
  std::printf("  allocations per frame   %.3f (after the first 10 s; cold run %.3f, worst run %.3f)\n",
              Median(allocationsPerFrame), allocationsPerFrame.front(),
              *std::max_element(allocationsPerFrame.begin(), allocationsPerFrame.end()));
  std::printf("  allocations in all      %zu in the %d runs' frames after their first 10 s (cold run %zu)\n",
              allocationsInAll, options.runs, coldAllocations);
  std::printf("  peak memory             %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("last run\n");
  std::printf("  enemies spawned         %d\n", c.spawned);
  std::printf("  strikes                 %d\n", c.strikes);
  std::printf("  kills                   %d (%d perfect)\n", c.kills, c.perfectKills);
  std::printf("  enemies escaped         %d\n", c.escaped);
  std::printf("  pool exhausted          %d\n", c.poolExhausted);
  std::printf("  enemies alive (mean)    %.1f (after the first 15 s)\n", c.aliveSum / std::max(1, c.sampledFrames));
  std::printf("  limbs active (mean)     %.1f (after the first 15 s)\n", c.limbsSum / std::max(1, c.sampledFrames));
  const double steps = std::max(1, c.sampledSteps);
  std::printf("  physics load per step   %.0f pairs of overlapping boxes, %.0f pairs touching, %.0f contact points"
              " (mean after the first 15 s)\n",
              c.pairsSum / steps, c.touchingSum / steps, c.pointsSum / steps);
  return 0;
}
