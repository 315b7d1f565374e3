/*
 * Runs a small scene of three weighted spawn points and checks how the manager shares out enemies,
 * when it does so and when it stops. SpawnerWorld builds the scene and the fixture inherits it;
 * bracket settings are given before Start, and frames are advanced after it. Results come from two
 * separate tallies: the manager's running totals of draws, and the activations that SpawnCounter
 * records in the world's spawned array. The two table tests on the cut build a new world for each
 * case.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameManager.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/PoolableObject.h"
#include "game/world/TimeElapsedSpawner.h"
#include "game/world/TimeElapsedSpawnerManager.h"

using engine::AnimationCurve;
using engine::SceneObject;
using game::TimeElapsedSpawner;
using game::TimeElapsedSpawnerManager;
using Counts = std::array<int, 3>;

namespace {

// Counts the enemies of one template taken from its pool.
class SpawnCounter : public engine::Component {
public:
  explicit SpawnCounter(int& spawned) : m_spawned(spawned) {}

protected:
  // Counts activations rather than constructions, so filling a pool leaves the count at 0 and a
  // reused instance counts again.
  void OnEnabled() override { ++m_spawned; }

private:
  int& m_spawned;
};

// Three spawn points, each with its own enemy template and pool, a game flow for the elapsed time
// and the manager. Weights default to (1, 0, 0), waits to half a second.
struct SpawnerWorld {
  Counts spawned{};
  engine::Template enemy0{"Enemy0", Counting(0)};
  engine::Template enemy1{"Enemy1", Counting(1)};
  engine::Template enemy2{"Enemy2", Counting(2)};
  engine::LogCapture quiet;  // the flow has no canvases here
  // Members are destroyed in reverse order, so the scene goes before the templates its pools point
  // to and the counts its SpawnCounters refer to. It also has to precede the references below,
  // whose initialisers create objects in it.
  engine::Scene scene;
  game::GameManager& flow = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
  SceneObject& registry = scene.CreateObject("Pools");
  game::PoolManager& pools = registry.AddComponent<game::PoolManager>();
  std::array<TimeElapsedSpawner*, 3> spawners{};
  TimeElapsedSpawnerManager& manager = scene.CreateObject("Spawning").AddComponent<TimeElapsedSpawnerManager>();

  explicit SpawnerWorld(std::uint32_t seed = 0) : scene("Main", seed) {
    const engine::Template* templates[] = {&enemy0, &enemy1, &enemy2};
    for (int i = 0; i < 3; ++i) {
      auto& pool = scene.CreateObject("Pool", &registry).AddComponent<game::Pool>();
      pool.m_prefabToPool = templates[i];
      pool.m_amount = 10;
      SceneObject& point = scene.CreateObject("SpawnPoint");
      point.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 60.0f});
      spawners[i] = &point.AddComponent<TimeElapsedSpawner>();
      spawners[i]->m_enemyPrefab = templates[i];
      spawners[i]->m_TimeBetweenSpawnsCurve = AnimationCurve::Constant(0.5f);
      manager.m_spawnerList.emplace_back(spawners[i]);
    }
    // Has to follow the loop, because SetWeights writes through the spawner pointers filled there.
    SetWeights(1.0f, 0.0f, 0.0f);
  }
  // The recipe runs later, when an instance is built, and binds its counter to spawned[index]. It
  // captures this, so the world has to stay at one address.
  engine::Template::Builder Counting(int index) {
    return [this, index](SceneObject& root) {
      root.AddComponent<game::PoolableObject>();
      root.AddComponent<SpawnCounter>(spawned[static_cast<std::size_t>(index)]);
    };
  }
  void SetWeights(float w0, float w1, float w2) {
    const float weights[] = {w0, w1, w2};
    for (int i = 0; i < 3; ++i) spawners[i]->m_spawnRateCurve = AnimationCurve::Constant(weights[i]);
  }
  void Start() {
    scene.Load();
    scene.Frame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
  std::vector<std::int32_t> Totals() const { return manager.BracketsEnemyCounter(); }
  bool AnyActive() const {
    for (const auto* spawner : spawners) {
      if (spawner->IsActive()) return true;
    }
    return false;
  }
};

struct TimeElapsedSpawnerTest : ::testing::Test, SpawnerWorld {};

TEST_F(TimeElapsedSpawnerTest, EachDrawGoesToTheFirstSpawnPointWhoseCumulativeWeightReachesIt) {
  const struct {
    float w0, w1, w2;
    std::vector<float> cumulative;
    std::vector<std::pair<float, int>> draws;  // r, index counted (-1: lost)
  } cases[] = {
      {0.2f, 0.3f, 0.5f, {0.2f, 0.5f, 1.0f}, {{0.5f, 1}, {0.2f, 0}, {0.0f, 0}, {0.21f, 1}, {1.0f, 2}}},
      {0.1f, 0.1f, 0.0f, {0.1f, 0.2f, 0.2f}, {{0.05f, 0}, {0.2f, 1}, {0.2001f, -1}, {1.0f, -1}}},
      {1.0f, 0.5f, 0.5f, {1.0f, 1.5f, 2.0f}, {{1.0f, 0}, {0.99f, 0}}},  // the later ones are never picked
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w0 + c.w1 + c.w2);
    SetWeights(c.w0, c.w1, c.w2);
    manager.FillCumulativeSpawnChances();
    for (std::size_t j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(manager.CumulativeSpawnChances()[j], c.cumulative[j]);
    for (const auto& [r, index] : c.draws) {
      // The totals carry over between draws and cases, so each check compares with a snapshot
      // rather than with absolute numbers.
      const std::vector<std::int32_t> before = Totals();
      EXPECT_EQ(manager.CountDraw(r), index) << "r = " << r;
      std::vector<std::int32_t> expected = before;
      if (index >= 0) ++expected[static_cast<std::size_t>(index)];
      EXPECT_EQ(Totals(), expected) << "r = " << r;
    }
  }
}

TEST_F(TimeElapsedSpawnerTest, WeightsAreReadAtTheRunsElapsedTime) {
  spawners[0]->m_spawnRateCurve = AnimationCurve::Linear(0.0f, 1.0f, 60.0f, 0.0f);
  spawners[1]->m_spawnRateCurve = AnimationCurve::Linear(0.0f, 0.0f, 60.0f, 1.0f);
  Start();
  flow.StartGame();
  // 1800 frames at 60 a second make 30 s, halfway along both curves. Each weight is then 0.5, so
  // the sums are 0.5 and 1.0.
  Frames(1800);
  ASSERT_NEAR(flow.TimeElapsed(), 30.0f, 1e-2f);
  manager.FillCumulativeSpawnChances();
  EXPECT_NEAR(manager.CumulativeSpawnChances()[0], 0.5f, 1e-3f);
  EXPECT_NEAR(manager.CumulativeSpawnChances()[1], 1.0f, 1e-3f);
}

TEST_F(TimeElapsedSpawnerTest, WeightsBelowOneLoseTheirShareOfTheDraws) {
  SetWeights(0.1f, 0.1f, 0.0f);
  Start();
  manager.FillCumulativeSpawnChances();
  manager.FillBracketEnemyCounterArray(1000);
  const std::vector<std::int32_t> totals = Totals();
  const int counted = std::accumulate(totals.begin(), totals.end(), 0);
  // The sums end at 0.2, so about 200 of the 1000 draws are counted; the bounds leave 50 either
  // way for random spread.
  EXPECT_GT(counted, 150);
  EXPECT_LT(counted, 250) << "about 80 % of the draws are lost";
  EXPECT_EQ(totals[2], 0);
}

TEST_F(TimeElapsedSpawnerTest, EveryOrderPassesTheRunningTotals) {
  SetWeights(0.2f, 0.3f, 0.5f);
  Start();
  manager.FillCumulativeSpawnChances();
  for (float r : {0.1f, 0.1f, 0.1f, 0.4f, 0.4f}) manager.CountDraw(r);  // a bracket of 5: (3, 2, 0)
  manager.OrderSpawn();
  // About 3.3 s, longer than the 2 s for which the largest order here, 4 enemies at 0.5 s, keeps a
  // point active.
  Frames(200);
  EXPECT_EQ(spawned, (Counts{3, 2, 0}));
  for (float r : {0.1f, 0.9f, 0.9f, 0.9f}) manager.CountDraw(r);  // a bracket of 4: (1, 0, 3)
  EXPECT_EQ(Totals(), (std::vector<std::int32_t>{4, 2, 3}));
  manager.OrderSpawn();
  Frames(200);
  // The second order is the total (4, 2, 3), not the new bracket (1, 0, 3), so the counts of the
  // first bracket are spawned again.
  EXPECT_EQ(spawned, (Counts{3 + 4, 2 + 2, 0 + 3}));
}

TEST_F(TimeElapsedSpawnerTest, ASpawnPointProducesItsOrderOneByOneAndStaysActiveThroughTheLastWait) {
  Start();
  TimeElapsedSpawner& point = *spawners[0];
  point.Spawn(2);
  EXPECT_EQ(spawned[0], 1) << "the first enemy comes at once";
  EXPECT_TRUE(point.IsActive());
  // 25 frames are about 0.42 s, short of the 0.5 s wait; 10 more make 0.58 s and bring the second
  // enemy. The final wait ends near 1 s, so the point is idle after 70 frames in all.
  Frames(25);
  EXPECT_EQ(spawned[0], 1);
  Frames(10);
  EXPECT_EQ(spawned[0], 2);
  EXPECT_TRUE(point.IsActive()) << "the wait after the last enemy still counts";
  Frames(35);
  EXPECT_EQ(spawned[0], 2);
  EXPECT_FALSE(point.IsActive());
}

// A count of zero or below neither spawns nor waits, so the point does not count as running.
TEST_F(TimeElapsedSpawnerTest, AnEmptyOrderEndsAtOnce) {
  Start();
  for (std::int32_t count : {0, -4}) {
    spawners[1]->Spawn(count);
    EXPECT_FALSE(spawners[1]->IsActive()) << count;
  }
  Frames(60);
  EXPECT_EQ(spawned[1], 0);
}

TEST_F(TimeElapsedSpawnerTest, ANewOrderCutsTheRunningOneAndStartsWithAnEnemy) {
  Start();
  TimeElapsedSpawner& point = *spawners[0];
  point.Spawn(10);
  Frames(40);
  ASSERT_EQ(spawned[0], 2);
  point.Spawn(2);
  EXPECT_EQ(spawned[0], 3);
  // 5 s would be enough for the eight enemies left of the first order at 0.5 s each, so any
  // leftover would push the count past 4.
  Frames(300);
  EXPECT_EQ(spawned[0], 4) << "the remaining enemies of the first order are dropped";
  EXPECT_FALSE(point.IsActive());
}

// With three spawn points, a cut above 3 becomes 2 and a negative one 0; the other values listed
// are kept.
TEST_F(TimeElapsedSpawnerTest, TheCutIsClampedOnTheFirstFrame) {
  const struct {
    std::int32_t authored;
    std::int32_t kept;
  } cases[] = {{5, 2}, {4, 2}, {3, 3}, {2, 2}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SpawnerWorld world;
    world.manager.m_numberOfBracketToCut = c.authored;
    world.Start();
    EXPECT_EQ(world.manager.NumberOfBracketToCut(), c.kept) << "authored " << c.authored;
  }
}

// A check draws when the points still running number no more than the cut: with a cut of 2, two
// running points allow a bracket and three do not.
TEST_F(TimeElapsedSpawnerTest, ABracketStartsWhenEnoughSpawnPointsAreIdle) {
  // (cut, spawn points kept running) -> whether a check draws a bracket
  const struct {
    std::int32_t cut;
    int running;
    bool draws;
  } cases[] = {{0, 1, false}, {0, 0, true}, {2, 2, true}, {2, 3, false}, {3, 3, true}, {1, 2, false}, {1, 1, true}};
  for (const auto& c : cases) {
    SpawnerWorld world;
    world.manager.m_numberOfBracketToCut = c.cut;
    // The maximum is exclusive, so 5 and 6 give a bracket of exactly 5, and the default weights
    // send all of it to index 0.
    world.manager.m_minSizeBracket = 5;
    world.manager.m_maxSizeBracket = 6;
    world.Start();
    for (int i = 0; i < c.running; ++i) {
      // The 100 s wait after the single enemy keeps the point active through the check.
      world.spawners[static_cast<std::size_t>(i)]->m_TimeBetweenSpawnsCurve = AnimationCurve::Constant(100.0f);
      world.spawners[static_cast<std::size_t>(i)]->Spawn(1);
    }
    world.manager.CheckLevelState();
    EXPECT_EQ(world.Totals()[0], c.draws ? 5 : 0) << "cut " << c.cut << ", running " << c.running;
  }
}

TEST_F(TimeElapsedSpawnerTest, ChecksComeEveryTwoSecondsOfARunOnly) {
  manager.m_numberOfBracketToCut = 3;  // a bracket at every check
  // Brackets of one draw, all going to index 0, make Totals()[0] a count of the checks.
  manager.m_minSizeBracket = 1;
  manager.m_maxSizeBracket = 2;
  Start();
  Frames(300);
  EXPECT_EQ(Totals()[0], 0) << "no check before the run";
  game::GameManager::OnGameStart.Raise();
  EXPECT_TRUE(manager.CanSpawn());
  scene.Frame();
  EXPECT_EQ(Totals()[0], 1) << "the timer ran meanwhile: the first check comes on the run's first frame";
  Frames(115);
  EXPECT_EQ(Totals()[0], 1);
  Frames(10);
  EXPECT_EQ(Totals()[0], 2);
}

TEST_F(TimeElapsedSpawnerTest, GameOverStopsEverySpawnPointAtOnce) {
  SetWeights(0.3f, 0.3f, 0.4f);
  manager.m_minSizeBracket = 15;
  manager.m_maxSizeBracket = 16;
  Start();
  flow.StartGame();
  Frames(130);  // past the run's first check
  // Without a running point here, the checks after the game over would prove nothing.
  ASSERT_TRUE(AnyActive());
  const Counts before = spawned;
  flow.GameOver();
  EXPECT_FALSE(manager.CanSpawn());
  EXPECT_FALSE(AnyActive());
  Frames(600);
  EXPECT_EQ(spawned, before) << "no wait that was running spawns after the game over";
}

TEST_F(TimeElapsedSpawnerTest, TheSameSeedReproducesTheSameRun) {
  auto play = [](std::uint32_t seed) {
    auto world = std::make_unique<SpawnerWorld>(seed);
    world->SetWeights(0.3f, 0.3f, 0.4f);
    world->Start();
    world->flow.StartGame();
    world->Frames(1200);
    return std::make_pair(world->Totals(), world->spawned);
  };
  const auto first = play(7);
  EXPECT_EQ(play(7), first);
  // Rules out two runs that agree only because nothing was drawn.
  EXPECT_GT(std::accumulate(first.first.begin(), first.first.end(), 0), 0);
}

}  // namespace

namespace {

TEST(TimeElapsedSpawnerManager, AnEmptySpawnListNeverDrawsABracket) {
  engine::Scene untouched;
  // The first value of an unused scene is the reference: scenes built the same way give the same
  // sequence, so a single draw spent by the manager would shift it and fail the last comparison.
  const float firstDraw = untouched.GetRandom().Value();
  for (std::int32_t cut : {2, 0, -1}) {
    engine::Scene scene;
    auto& manager = scene.CreateObject("Spawning").AddComponent<TimeElapsedSpawnerManager>();
    manager.m_numberOfBracketToCut = cut;
    scene.Load();
    // Called directly, as this scene has no GameManager to start a run.
    manager.StartSpawning();
    for (int i = 0; i < 600; ++i) scene.Frame();
    EXPECT_TRUE(manager.BracketsEnemyCounter().empty()) << "cut " << cut;
    EXPECT_TRUE(manager.CumulativeSpawnChances().empty());
    EXPECT_EQ(scene.GetRandom().Value(), firstDraw) << "cut " << cut << ": no random draw was spent";
  }
}

}  // namespace
