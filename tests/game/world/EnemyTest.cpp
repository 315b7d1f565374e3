/*
 * Checks how enemies die or leave the road and what remains behind. The tests raise the game's
 * static events or call the enemy directly, then look at three results: the kills written to the
 * journal, whether the enemy is still active, and how many broken-apart copies are out of their
 * pool. Enemies are added before Start(), because loading the scene and running a frame is what
 * makes them listen and check their distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameManager.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/world/Enemy.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/PoolableObject.h"
#include "tests/game/world/WorldEventJournal.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using game::Enemy;

namespace {

struct EnemyTest : ::testing::Test {
  // A bare poolable object is enough, since these tests ask only whether and where a copy appears.
  // Declared before the scene, it outlives the pool that points to it.
  engine::Template brokenApart{"BrokenApart", [](SceneObject& root) { root.AddComponent<game::PoolableObject>(); }};
  engine::Scene scene;
  SceneObject& registry = scene.CreateObject("Pools");
  game::PoolManager& pools = registry.AddComponent<game::PoolManager>();
  game::Pool& brokenApartPool = scene.CreateObject("BrokenApartPool", &registry).AddComponent<game::Pool>();
  testing_support::WorldEventJournal& listener = scene.CreateObject("Score").AddComponent<testing_support::WorldEventJournal>();

  EnemyTest() {
    brokenApartPool.m_prefabToPool = &brokenApart;
    // Enough for the largest case, where two enemies are killed in one test.
    brokenApartPool.m_amount = 2;
    brokenApartPool.m_canExpand = false;
  }
  // Passing false leaves the enemy without a template, the case in which a kill has no copy to
  // leave behind.
  Enemy& AddEnemy(const std::string& name, const Vector3& position, bool withBrokenApartCopy = true) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    Enemy& enemy = object.AddComponent<Enemy>();
    if (withBrokenApartCopy) enemy.m_dismembermentPrefab = &brokenApart;
    return enemy;
  }
  void Start() {
    scene.Load();
    scene.Frame();
  }
  // Copies waiting in the pool are inactive, so the active ones are those handed out: zero after
  // Start(), one after a single kill.
  int CopiesInUse() const {
    int count = 0;
    for (const auto& copy : brokenApartPool.PooledObjects()) count += copy->ActiveSelf() ? 1 : 0;
    return count;
  }
};

TEST_F(EnemyTest, OnlyTheStruckEnemyDiesAndAnnouncesItselfOnceInPlace) {
  Enemy& a = AddEnemy("A", {1, 0, 10});
  Enemy& b = AddEnemy("B", {-1, 0, 12});
  Start();
  // Both enemies hear this event, and each has to compare the struck object with its own, so B
  // must stay untouched.
  game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(a.GetObject(), true);
  ASSERT_EQ(listener.perfectKills.size(), 1u);
  EXPECT_EQ(listener.perfectKills[0].name, "A");
  EXPECT_TRUE(listener.perfectKills[0].perfect);
  EXPECT_TRUE(listener.perfectKills[0].stillActive) << "listeners run before the enemy leaves";
  EXPECT_EQ(listener.perfectKills[0].position, Vector3(1, 0, 10));
  EXPECT_FALSE(a.GetObject().ActiveSelf());
  EXPECT_TRUE(b.GetObject().ActiveSelf());
  EXPECT_TRUE(listener.plainKills.empty());

  game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(b.GetObject(), false);
  // Exactly one entry more than before: B announced itself once, and A, already gone, did not
  // answer again.
  ASSERT_EQ(listener.perfectKills.size(), 2u);
  EXPECT_EQ(listener.perfectKills[1].name, "B");
  EXPECT_FALSE(listener.perfectKills[1].perfect);
}

TEST_F(EnemyTest, AStrikeNamingAnotherObjectIsIgnored) {
  Enemy& a = AddEnemy("A", {0, 0, 10});
  SceneObject& tree = scene.CreateObject("Tree");
  Start();
  // The tree has no Enemy component, so nobody should match the struck object: no score, no copy,
  // no death.
  game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(tree, true);
  EXPECT_TRUE(listener.perfectKills.empty());
  EXPECT_TRUE(a.GetObject().ActiveSelf());
  EXPECT_EQ(CopiesInUse(), 0);
}

TEST_F(EnemyTest, AKillLeavesTheBrokenApartCopyWhereTheEnemyStood) {
  Enemy& a = AddEnemy("A", {2, 0, 7});
  // Half a turn gives a rotation with y = 1, where an unrotated copy would have 0, so a copy that
  // ignored the enemy's rotation would fail.
  a.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
  Start();
  game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(a.GetObject(), false);
  ASSERT_EQ(CopiesInUse(), 1);
  // Relies on a fresh pool handing out its first copy first.
  const engine::Transform& copy = brokenApartPool.PooledObjects()[0]->GetTransform();
  EXPECT_EQ(copy.Position(), Vector3(2, 0, 7));
  EXPECT_NEAR(copy.Rotation().y, a.GetTransform().Rotation().y, 1e-6f);
}

TEST_F(EnemyTest, WithoutABrokenApartTemplateAKillStillCountsAndReturnsTheEnemy) {
  Enemy& a = AddEnemy("A", {0, 0, 5}, false);
  Start();
  game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(a.GetObject(), true);
  EXPECT_EQ(listener.perfectKills.size(), 1u);
  EXPECT_FALSE(a.GetObject().ActiveSelf());
  EXPECT_EQ(CopiesInUse(), 0);
}

TEST_F(EnemyTest, KillRaisesThePlainEventInstead) {
  Enemy& a = AddEnemy("A", {0, 0, 5});
  Start();
  // Called directly, without a strike. The journal keeps plain and perfect kills in separate
  // lists, so a kill reported through the wrong event shows up in one of the two checks.
  a.Kill(a.GetObject());
  EXPECT_EQ(listener.plainKills, (std::vector<std::string>{"A"}));
  EXPECT_TRUE(listener.perfectKills.empty());
  EXPECT_FALSE(a.GetObject().ActiveSelf());
  EXPECT_EQ(CopiesInUse(), 1);
}

TEST_F(EnemyTest, AnEnemyReturnsToItsPoolOnceStrictlyBehindItsDistance) {
  const struct {
    float z;
    // The limit itself still counts as on the road: at z = -20 the enemy stays, at -20.01 it goes.
    // The single frame in Start() is enough to decide.
    bool stays;
  } cases[] = {{0.0f, true}, {-20.0f, true}, {-20.01f, false}, {-300.0f, false}};
  std::vector<Enemy*> enemies;
  for (const auto& c : cases) enemies.push_back(&AddEnemy("E" + std::to_string(c.z), {0, 0, c.z}));
  Start();
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(enemies[i]->GetObject().ActiveSelf(), cases[i].stays) << "z = " << cases[i].z;
  }
  EXPECT_TRUE(listener.perfectKills.empty()) << "leaving the road scores nothing";
  EXPECT_EQ(CopiesInUse(), 0);
}

TEST_F(EnemyTest, TheTitleScreenClearsEveryEnemyOnTheRoad) {
  Enemy& a = AddEnemy("A", {0, 0, 5});
  Enemy& b = AddEnemy("B", {0, 0, 15});
  Start();
  // Clears the road without a strike, so both enemies leave but no perfect kill is recorded.
  game::GameManager::OnTitleScreen.Raise();
  EXPECT_FALSE(a.GetObject().ActiveSelf());
  EXPECT_FALSE(b.GetObject().ActiveSelf());
  EXPECT_TRUE(listener.perfectKills.empty());
}

TEST_F(EnemyTest, AnEnemyInItsPoolHearsNothing) {
  Enemy& a = AddEnemy("A", {0, 0, 5});
  Start();
  // Returning switches the object off, which must also end both subscriptions; otherwise a waiting
  // enemy could still react to strikes or to the title screen.
  a.ReturnToPool();
  EXPECT_FALSE(game::UpgradableWeaponWithPerfect::OnEnemyStruck.IsSubscribed(&a));
  EXPECT_FALSE(game::GameManager::OnTitleScreen.IsSubscribed(&a));
  // Switching the object on again is all that reuse needs for the enemy to listen for strikes once
  // more.
  a.GetObject().SetActive(true);
  EXPECT_TRUE(game::UpgradableWeaponWithPerfect::OnEnemyStruck.IsSubscribed(&a));
}

}  // namespace
