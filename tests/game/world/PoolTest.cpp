/*
 * Checks object pooling through the registry: a registered Pool is filled with inactive clones of
 * its template on the first frame, and PoolManager answers a spawn request by activating a free
 * clone and then placing it. AddPool has to come before Start, since the fill uses the fields it
 * sets. An instance is free while it is inactive, so the tests return one with SetActive(false).
 * The second fixture checks PooledFxStateHandler, which makes an effect deactivate itself after a
 * set time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/PoolableObject.h"
#include "game/world/PooledFxStateHandler.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using game::Pool;
using game::PoolManager;

namespace {

// Notes where its object stood each time it was enabled.
class EnablingProbe : public engine::Component {
public:
  std::vector<Vector3> positionsAtEnabling;

protected:
  void OnEnabled() override { positionsAtEnabling.push_back(GetTransform().Position()); }
};

struct PoolTest : ::testing::Test {
  // The templates are declared before the scene, so they outlive the pools and clones that refer
  // to them.
  engine::Template crate{"Crate", [](SceneObject& root) {
                           root.AddComponent<game::PoolableObject>();
                           root.AddComponent<EnablingProbe>();
                         }};
  engine::Template barrel{"Barrel", [](SceneObject& root) { root.AddComponent<game::PoolableObject>(); }};
  engine::Scene scene;
  SceneObject& registry = scene.CreateObject("Pools");
  PoolManager& manager = registry.AddComponent<PoolManager>();

  Pool& AddPool(const engine::Template& recipe, std::int32_t amount, bool canExpand) {
    Pool& pool = scene.CreateObject(recipe.GetName() + "Pool", &registry).AddComponent<Pool>();
    pool.m_prefabToPool = &recipe;
    pool.m_amount = amount;
    pool.m_canExpand = canExpand;
    return pool;
  }
  void Start() {
    scene.Load();
    scene.Frame();
  }
  SceneObject& Instance(const Pool& pool, std::size_t index) { return *pool.PooledObjects().at(index); }
  void Spawn(const engine::Template& recipe, const Vector3& position = {}) {
    manager.SpawnPooledObject(&recipe, position, Quaternion::Identity());
  }
  static int InUse(const Pool& pool) {
    int count = 0;
    // Counts by the hierarchy, so an active instance under a deactivated pool would not count as
    // in use.
    for (const auto& instance : pool.PooledObjects()) count += instance->ActiveInHierarchy() ? 1 : 0;
    return count;
  }
};

TEST_F(PoolTest, FillingOnTheFirstFrameMakesTheAbsoluteAmountOfInactiveChildren) {
  // The amount is taken without its sign: -3 makes three instances, and 0 makes none.
  const struct {
    std::int32_t authored;
    std::size_t made;
  } cases[] = {{5, 5}, {-3, 3}, {0, 0}};
  std::vector<Pool*> pools;
  for (const auto& c : cases) pools.push_back(&AddPool(crate, c.authored, true));
  scene.Load();
  EXPECT_TRUE(pools[0]->PooledObjects().empty()) << "nothing is made before the registry's first frame";
  scene.Frame();
  for (std::size_t i = 0; i < pools.size(); ++i) {
    SCOPED_TRACE(cases[i].authored);
    ASSERT_EQ(pools[i]->PooledObjects().size(), cases[i].made);
    for (const auto& instance : pools[i]->PooledObjects()) {
      EXPECT_FALSE(instance->ActiveSelf());
      EXPECT_EQ(instance->Parent(), &pools[i]->GetObject());
      EXPECT_EQ(instance->SourceTemplate(), &crate);
    }
  }
}

TEST_F(PoolTest, AnEmptyPoolThatMayGrowMakesOneActiveInstancePerRequestWithNoFreeOne) {
  // From size 0 two requests grow the pool to 2; the third takes instance 1 again, so the size
  // stays 2 while HandedOut reaches 3.
  Pool& pool = AddPool(crate, 0, true);
  Start();
  Spawn(crate);
  Spawn(crate);
  ASSERT_EQ(pool.PooledObjects().size(), 2u);
  EXPECT_EQ(InUse(pool), 2);
  Instance(pool, 1).SetActive(false);
  Spawn(crate);
  EXPECT_EQ(pool.PooledObjects().size(), 2u) << "a free instance is reused before growing";
  EXPECT_EQ(InUse(pool), 2);
  EXPECT_EQ(pool.HandedOut(), 3u) << "grown or reused, every instance handed out counts";
}

TEST_F(PoolTest, AnExhaustedPoolThatMayNotGrowSpawnsNothing) {
  Pool& pool = AddPool(crate, 2, false);
  Start();
  Spawn(crate, {1, 0, 0});
  Spawn(crate, {2, 0, 0});
  // Taken after the fill and two spawns, so any object made by the refused third request would
  // show.
  const std::uint64_t created = scene.ObjectsCreated();
  Spawn(crate, {3, 0, 0});
  EXPECT_EQ(scene.ObjectsCreated(), created);
  EXPECT_EQ(pool.HandedOut(), 2u) << "a request the pool refuses hands nothing out";
  ASSERT_EQ(pool.PooledObjects().size(), 2u);
  // Instances in use are not taken over: both stay where their own request put them.
  EXPECT_EQ(Instance(pool, 0).GetTransform().Position(), Vector3(1, 0, 0));
  EXPECT_EQ(Instance(pool, 1).GetTransform().Position(), Vector3(2, 0, 0));
}

TEST_F(PoolTest, TheEarliestFreeInstanceIsReusedFirst) {
  Pool& pool = AddPool(crate, 3, false);
  Start();
  for (int i = 0; i < 3; ++i) Spawn(crate);
  Instance(pool, 0).SetActive(false);
  Instance(pool, 2).SetActive(false);
  // With 0 and 2 free and 1 in use, instance 0 is taken first; the next request finds 0 busy again
  // and gets 2.
  Spawn(crate, {7, 0, 0});
  EXPECT_TRUE(Instance(pool, 0).ActiveSelf());
  EXPECT_FALSE(Instance(pool, 2).ActiveSelf());
  EXPECT_EQ(Instance(pool, 0).GetTransform().Position(), Vector3(7, 0, 0));
  Spawn(crate, {8, 0, 0});
  EXPECT_TRUE(Instance(pool, 2).ActiveSelf());
  EXPECT_EQ(Instance(pool, 2).GetTransform().Position(), Vector3(8, 0, 0));
}

TEST_F(PoolTest, AnInstanceIsEnabledWhereItLastWasAndPlacedAfterwards) {
  AddPool(crate, 1, false);
  Start();
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  manager.SpawnPooledObject(&crate, {4, 0, 9}, turned);
  SceneObject& instance = Instance(*manager.Pools()[0], 0);
  EXPECT_EQ(instance.GetTransform().Position(), Vector3(4, 0, 9));
  EXPECT_NEAR(instance.GetTransform().Rotation().y, turned.y, 1e-6f);
  instance.SetActive(false);
  manager.SpawnPooledObject(&crate, {-1, 0, 2}, Quaternion::Identity());
  // Enabling comes before placing: the first use sees the origin, the second sees the (4, 0, 9)
  // left by the first, and (-1, 0, 2) is not seen at all. A component that reads its position in
  // OnEnabled therefore gets the old place. Having just two entries also shows that filling the
  // pool does not enable the instances.
  const auto& seen = instance.GetComponent<EnablingProbe>()->positionsAtEnabling;
  EXPECT_EQ(seen, (std::vector<Vector3>{{0, 0, 0}, {4, 0, 9}}));
}

TEST_F(PoolTest, RequestsForATemplateNoPoolHoldsSpawnNothing) {
  Pool& pool = AddPool(crate, 1, true);
  Start();
  const std::uint64_t created = scene.ObjectsCreated();
  Spawn(barrel);
  // A null template is a legal request and, like an unknown one, changes nothing.
  manager.SpawnPooledObject(nullptr, {}, Quaternion::Identity());
  EXPECT_EQ(scene.ObjectsCreated(), created);
  EXPECT_EQ(InUse(pool), 0);
}

TEST_F(PoolTest, OfTwoPoolsOfOneTemplateTheFirstServesEveryRequest) {
  Pool& first = AddPool(crate, 1, false);
  Pool& second = AddPool(crate, 1, false);
  Start();
  ASSERT_EQ(manager.Pools().size(), 2u);
  Spawn(crate);
  Spawn(crate);
  EXPECT_EQ(InUse(first), 1);
  EXPECT_EQ(InUse(second), 0) << "the first pool is exhausted; the second one is never asked";
}

TEST_F(PoolTest, PoolsOnInactiveObjectsAreNotRegistered) {
  Pool& used = AddPool(crate, 1, true);
  Pool& hidden = AddPool(barrel, 1, true);
  // Deactivated before Start, so the registry does not gather it. An unregistered pool stays
  // empty: it is not filled, and a request does not make it grow.
  hidden.GetObject().SetActive(false);
  Start();
  ASSERT_EQ(manager.Pools().size(), 1u);
  EXPECT_EQ(manager.Pools()[0].Get(), &used);
  Spawn(barrel);
  EXPECT_TRUE(hidden.PooledObjects().empty());
}

TEST_F(PoolTest, SwappingTheTemplateDestroysEveryInstanceAndRefillsWithTheNewOne) {
  Pool& pool = AddPool(crate, 2, true);
  Start();
  Spawn(crate);
  // Refs rather than pointers, as the swap destroys both instances and they are asked about
  // afterwards.
  const engine::Ref<SceneObject> inUse = &Instance(pool, 0);
  const engine::Ref<SceneObject> free = &Instance(pool, 1);
  manager.SwitchPooledObject(&crate, &barrel);
  // The frame lets the destruction of the old instances finish; the refill again has the pool's
  // amount of 2.
  scene.Frame();
  EXPECT_FALSE(inUse) << "the instance on the road goes too";
  EXPECT_FALSE(free);
  EXPECT_EQ(pool.PrefabReference().Get(), &barrel);
  ASSERT_EQ(pool.PooledObjects().size(), 2u);
  for (const auto& instance : pool.PooledObjects()) {
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(instance->SourceTemplate(), &barrel);
  }
  Spawn(crate);
  EXPECT_EQ(InUse(pool), 0) << "the old template is no longer pooled";
}

TEST_F(PoolTest, SwappingToAMissingTemplateChangesNothing) {
  Pool& pool = AddPool(crate, 2, true);
  Start();
  const engine::Ref<SceneObject> first = &Instance(pool, 0);
  // An empty reference is refused before anything is destroyed, so the pool keeps both its
  // instances and its template.
  pool.SwapReference({});
  scene.Frame();
  EXPECT_TRUE(first);
  EXPECT_EQ(pool.PrefabReference().Get(), &crate);
  EXPECT_EQ(pool.PooledObjects().size(), 2u);
}

TEST_F(PoolTest, ASecondRegistryRemovesItselfAndTheFirstStaysInCharge) {
  Pool& pool = AddPool(crate, 2, true);
  // Both registries sit on one object, so the second may remove only its own component; destroying
  // the object would take the first registry and its pools along.
  auto& second = registry.AddComponent<PoolManager>();
  const engine::Ref<PoolManager> secondRef = &second;
  Start();
  EXPECT_EQ(PoolManager::instance, &manager);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(pool.PooledObjects().size(), 2u) << "filled once, by the registry in charge";
}

TEST_F(PoolTest, ARegistryLeavesTheSingletonWhenDestroyed) {
  Start();
  ASSERT_EQ(PoolManager::instance, &manager);
  // The static pointer has to be cleared with the registry, or it would dangle into later scenes.
  scene.Destroy(registry);
  scene.Frame();
  EXPECT_EQ(PoolManager::instance, nullptr);
}

struct PooledFxStateHandlerTest : ::testing::Test {
  engine::Template spark{"Spark", [](SceneObject& root) { root.AddComponent<game::PooledFxStateHandler>().m_fxDuration = 1.0f; }};
  engine::Scene scene;
  SceneObject& registry = scene.CreateObject("Pools");
  PoolManager& manager = registry.AddComponent<PoolManager>();
  Pool& pool = scene.CreateObject("SparkPool", &registry).AddComponent<Pool>();

  // The pool is built by a member initializer, so its fields are set here, before the first frame
  // fills it.
  void SetUp() override {
    pool.m_prefabToPool = &spark;
    pool.m_amount = 1;
    scene.Load();
    scene.Frame();
  }
  SceneObject& Instance() { return *pool.PooledObjects().at(0); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
};

TEST_F(PooledFxStateHandlerTest, AnEffectReturnsItselfAfterItsDuration) {
  manager.SpawnPooledObject(&spark, {}, Quaternion::Identity());
  // One second is 60 frames; 55 and 65 lie on either side of it, so the test does not depend on
  // the exact frame of the return.
  Frames(55);
  EXPECT_TRUE(Instance().ActiveSelf());
  Frames(10);
  EXPECT_FALSE(Instance().ActiveSelf());
}

TEST_F(PooledFxStateHandlerTest, AnEffectReturnedEarlyWaitsTheFullDurationAtItsNextUse) {
  manager.SpawnPooledObject(&spark, {}, Quaternion::Identity());
  Frames(30);
  Instance().SetActive(false);
  Frames(30);  // reused half a second after its early return
  manager.SpawnPooledObject(&spark, {}, Quaternion::Identity());
  // This use starts 60 frames after the first one, so a wait left over from the first would end
  // about now and deactivate the effect within these 55 frames.
  Frames(55);
  EXPECT_TRUE(Instance().ActiveSelf()) << "the first wait was stopped with the deactivation";
  Frames(10);
  EXPECT_FALSE(Instance().ActiveSelf());
}

TEST_F(PooledFxStateHandlerTest, TheWaitIsInGameTime) {
  manager.SpawnPooledObject(&spark, {}, Quaternion::Identity());
  scene.GetTime().SetTimeScale(0.0f);
  // These frames would be twice the duration at normal speed; at scale 0 none of them counts, so
  // the full second still lies ahead.
  Frames(120);
  EXPECT_TRUE(Instance().ActiveSelf());
  scene.GetTime().SetTimeScale(1.0f);
  Frames(65);
  EXPECT_FALSE(Instance().ActiveSelf());
}

}  // namespace
