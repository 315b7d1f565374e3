/*
 * Spawns the pooled copy of a broken-apart enemy into a real physics world and checks its life:
 * limbs are pushed and spun, land, announce an impact, and are put back together when the copy
 * returns to its pool. Each test sets direction, calls Start() to load the scene and fill the
 * pool, takes the copy out with SpawnAt() or by striking an enemy, then mostly steps frames and
 * reads the limbs through Copy(). The pool holds a single copy, so a second spawn must reuse it.
 * The scene runs from a fixed seed, which lets one test replay the random draws and predict exact
 * values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameTags.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/world/Enemy.h"
#include "game/world/EnemyDismemberment.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "tests/game/world/WorldEventJournal.h"

using engine::Quaternion;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;
using game::EnemyDismemberment;
using game::EnemyMemberPart;

namespace {

// Shared by the scene and the replay generator in the first test, so both yield the same sequence
// and the pushes can be checked as values, not just as ranges.
constexpr std::uint32_t SEED = 11;

// Several tests treat indexes 0 to 2 as the limbs with bodies, so an entry without a body has to
// stay behind them.
struct Limb {
  const char* name;
  Vector3 localPosition;
  bool heavy;
  // When false, the builder leaves out collider, rigidbody and EnemyMemberPart together, so
  // Body(i) must not be called for that limb.
  bool hasBody;
};
// Three spheres a body apart (the head is heavy) and a prop without a body.
constexpr std::array<Limb, 4> LIMBS{{
    {"Head", {0.0f, 2.0f, 0.0f}, true, true},
    {"LeftArm", {-0.8f, 1.2f, 0.0f}, false, true},
    {"RightArm", {0.8f, 1.2f, 0.4f}, false, true},
    {"Hat", {0.0f, 2.6f, 0.0f}, false, false},
}};

// A physics world with a ground whose top is y = 0, a pool of one broken-apart enemy and an enemy
// template that leaves it behind.
struct EnemyDismembermentTest : ::testing::Test {
  Vector3 direction;  // the copy's push, set before the scene loads
  // The builder reads direction when a copy is built, not here, which is why a test can still set
  // it before Start(). Standing before the scene, the template is also destroyed after it.
  engine::Template brokenApart{"BrokenApart", [this](SceneObject& root) { BuildBrokenApart(root); }};
  // Members are initialised in the order they are declared, and the references below all come from
  // calls on this scene, so it must stay above them.
  engine::Scene scene{"Main", SEED};
  engine::PhysicsWorld& physics = scene.AddSystem<engine::PhysicsWorld>();
  SceneObject& registry = scene.CreateObject("Pools");
  game::PoolManager& pools = registry.AddComponent<game::PoolManager>();
  game::Pool& pool = scene.CreateObject("BrokenApartPool", &registry).AddComponent<game::Pool>();
  testing_support::WorldEventJournal& journal = scene.CreateObject("SoundMap").AddComponent<testing_support::WorldEventJournal>();

  // The ground box is one unit high and centred at -0.5, which puts its top at -0.5 + 0.5 = 0.
  EnemyDismembermentTest() {
    SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    pool.m_prefabToPool = &brokenApart;
    pool.m_amount = 1;
    // Without expansion, element 0 of the pool is the copy in use in every test, and this is what
    // Copy() relies on.
    pool.m_canExpand = false;
    registry.GetTransform().SetPosition({0, 0, -100});  // unused copies wait far from the road
  }
  void BuildBrokenApart(SceneObject& root) {
    auto& dismemberment = root.AddComponent<EnemyDismemberment>();
    dismemberment.m_dismemberDirection = direction;
    for (const Limb& limb : LIMBS) {
      SceneObject& member = root.GetScene().CreateObject(limb.name, &root);
      member.SetTag(game::GameTags::ENEMY_MEMBER_PART);
      member.GetTransform().SetLocalPosition(limb.localPosition);
      // A turn other than identity, so a limb whose rotation was merely cleared would not pass for
      // a restored one.
      member.GetTransform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
      if (limb.hasBody) {
        member.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        // Gravity starts off, so a limb found with gravity on shows that breaking apart switched
        // it on.
        member.AddComponent<Rigidbody>().SetUseGravity(false);
        member.AddComponent<EnemyMemberPart>().m_isHeavy = limb.heavy;
      }
      // Filled in LIMBS order, so the saved positions and rotations can be compared index by
      // index. The hat is listed too, although it has no body.
      dismemberment.m_memberList.emplace_back(member);
    }
  }
  // Set direction and add further objects before this call; SpawnAt() and Copy() come after it,
  // once the pool has been filled.
  void Start() {
    scene.Load();
    scene.Frame();
  }
  // The tests count sixty frames to a second: 12 + 90 frames are 1.7 s.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
  SceneObject& Copy() { return *pool.PooledObjects().at(0); }
  EnemyDismemberment& Dismemberment() { return *Copy().GetComponent<EnemyDismemberment>(); }
  // Found by name, so the names in LIMBS must differ. It also serves for limbs that are switched
  // off after reassembly.
  SceneObject& Member(std::size_t i) { return *Copy().FindChild(LIMBS[i].name); }
  Rigidbody& Body(std::size_t i) { return *Member(i).GetComponent<Rigidbody>(); }
  void SpawnAt(const Vector3& position) { pools.SpawnPooledObject(&brokenApart, position, Quaternion::Identity()); }
};

// The draws a copy makes per limb with a body, in order: push scale, then spin x, y, z.
struct Draws {
  // A factor on the direction, not a speed in itself: a draw of 0.75 with direction (0, 4, 2)
  // gives a velocity of (0, 3, 1.5).
  float speed;
  Vector3 spin;
};
// Must call Range in the same order and with the same bounds as the copy does, since one extra or
// swapped draw shifts all later values. Only the lower spin bound is negated: 0.5 and 1.0 give a
// range from -0.5 to 1.0.
std::vector<Draws> ReplayDraws(engine::Random& random, float minSpeed, float maxSpeed, float minSpin, float maxSpin) {
  std::vector<Draws> draws;
  for (const Limb& limb : LIMBS) {
    if (!limb.hasBody) continue;
    Draws d{};
    d.speed = random.Range(minSpeed, maxSpeed);
    d.spin.x = random.Range(-minSpin, maxSpin);
    d.spin.y = random.Range(-minSpin, maxSpin);
    d.spin.z = random.Range(-minSpin, maxSpin);
    draws.push_back(d);
  }
  return draws;
}

TEST_F(EnemyDismembermentTest, EachLimbGetsOneRandomPushAlongTheDirectionAndARandomSpin) {
  direction = {0, 4, 2};
  Start();
  engine::Random replay(SEED);
  const std::vector<Draws> draws = ReplayDraws(replay, 0.5f, 1.0f, 0.5f, 1.0f);
  // The velocities are read right after this spawn with no frame between, so gravity has not yet
  // altered the vertical part.
  SpawnAt({0, 0, 10});
  // The draws hold three entries for four limbs, so they need an index that skips the hat.
  std::size_t bodyIndex = 0;
  for (std::size_t i = 0; i < LIMBS.size(); ++i) {
    if (!LIMBS[i].hasBody) continue;
    SCOPED_TRACE(LIMBS[i].name);
    const Draws& d = draws[bodyIndex++];
    const Vector3 velocity = Body(i).Velocity();  // one kilogram: velocity = impulse
    EXPECT_NEAR(velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(velocity.y, 4.0f * d.speed, 1e-4f);
    EXPECT_NEAR(velocity.z, 2.0f * d.speed, 1e-4f);
    // A sphere turns the same about every axis: the spin points along the drawn torque.
    const Vector3 spin = Body(i).AngularVelocity().Normalized();
    // Only directions are compared, so the sphere's inertia, which scales the spin, does not enter
    // the check.
    const Vector3 torque = d.spin.Normalized();
    EXPECT_NEAR(spin.x, torque.x, 1e-4f);
    EXPECT_NEAR(spin.y, torque.y, 1e-4f);
    EXPECT_NEAR(spin.z, torque.z, 1e-4f);
    EXPECT_TRUE(Body(i).UseGravity());
  }
}

TEST_F(EnemyDismembermentTest, WithoutADirectionLimbsOnlySpinAndFallStraightDown) {
  Start();
  SpawnAt({0, 0, 10});
  // A third of a second: long enough to exceed the fall speed asked for below, short enough that
  // no limb has landed.
  Frames(20);
  for (std::size_t i = 0; i < LIMBS.size(); ++i) {
    if (!LIMBS[i].hasBody) continue;
    SCOPED_TRACE(LIMBS[i].name);
    const Vector3 velocity = Body(i).Velocity();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
    EXPECT_LT(velocity.y, -1.0f) << "falling under gravity";
    EXPECT_GT(Body(i).AngularVelocity().Magnitude(), 0.0f);
    EXPECT_LT(Member(i).GetTransform().Position().y, 10.0f + LIMBS[i].localPosition.y);
  }
}

TEST_F(EnemyDismembermentTest, LimbsFlyLandOnTheGroundAndAnnounceOnlyTheirFirstImpact) {
  direction = {0, 3, 1};
  Start();
  SpawnAt({0, 0, 10});
  // After 0.2 s even the weakest push, 3 * 0.5 = 1.5 upwards, still has the limb above its
  // starting height.
  Frames(12);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GT(Member(i).GetTransform().Position().y, LIMBS[i].localPosition.y) << LIMBS[i].name << " flies up first";
  }
  Frames(90);  // 1.7 s apart: everything has come down and bounced
  for (std::size_t i = 0; i < 3; ++i) {
    const float y = Member(i).GetTransform().Position().y;
    // The spheres have a radius of 0.25, so a resting centre lies near y = 0.25, inside the window
    // from 0.2 to 0.4.
    EXPECT_GT(y, 0.2f) << LIMBS[i].name << " rests on the ground, not through it";
    EXPECT_LT(y, 0.4f) << LIMBS[i].name;
    EXPECT_EQ(Member(i).GetComponent<EnemyMemberPart>()->Counter(), 1);
  }
  // Matches LIMBS: the head is the one heavy limb, the two arms are light, and the hat has no part
  // to announce anything.
  EXPECT_EQ(journal.Impacts("heavy"), 1);
  EXPECT_EQ(journal.Impacts("light"), 2);
  EXPECT_TRUE(Dismemberment().IsDismembered());
}

TEST_F(EnemyDismembermentTest, AfterItsLifetimeTheCopyIsReassembledAtRestAndFreeInItsPool) {
  direction = {1, 3, 0};
  Start();
  SpawnAt({5, 0, 10});
  // Copied into locals while the copy is in use, so the comparison after its return does not read
  // the component's later state.
  const std::vector<Vector3> savedPositions = Dismemberment().OriginalMembersPositions();
  const std::vector<Quaternion> savedRotations = Dismemberment().OriginalMembersRotations();
  ASSERT_EQ(savedPositions.size(), LIMBS.size());
  for (std::size_t i = 0; i < LIMBS.size(); ++i) EXPECT_EQ(savedPositions[i], LIMBS[i].localPosition);
  // 118 frames are just under 2 s and the four that follow pass it, so the return is pinned to a
  // narrow window.
  Frames(118);
  EXPECT_TRUE(Copy().ActiveSelf());
  Frames(4);  // 2 s after breaking apart
  EXPECT_FALSE(Copy().ActiveSelf());
  EXPECT_FALSE(Dismemberment().IsDismembered());
  for (std::size_t i = 0; i < LIMBS.size(); ++i) {
    SCOPED_TRACE(LIMBS[i].name);
    EXPECT_FALSE(Member(i).ActiveSelf());
    EXPECT_EQ(Member(i).GetTransform().LocalPosition(), LIMBS[i].localPosition);
    const Quaternion rotation = Member(i).GetTransform().Rotation();
    // For a turn about the vertical axis y and w hold the whole rotation: 30 degrees give sin 15 =
    // 0.259 and cos 15 = 0.966.
    EXPECT_NEAR(rotation.y, savedRotations[i].y, 1e-5f);
    EXPECT_NEAR(rotation.w, savedRotations[i].w, 1e-5f);
    if (!LIMBS[i].hasBody) continue;
    EXPECT_EQ(Body(i).Velocity(), Vector3::Zero());
    EXPECT_EQ(Body(i).AngularVelocity(), Vector3::Zero());
    EXPECT_FALSE(Body(i).UseGravity());
    // Back at zero, so the limb can announce an impact in its next use.
    EXPECT_EQ(Member(i).GetComponent<EnemyMemberPart>()->Counter(), 0);
  }
}

TEST_F(EnemyDismembermentTest, AReusedCopyBreaksApartAgainFromItsNewPlaceAndAnnouncesAgain) {
  direction = {0, 2, 0};
  Start();
  SpawnAt({0, 0, 10});
  Frames(130);
  ASSERT_FALSE(Copy().ActiveSelf());
  const int heardFirst = static_cast<int>(journal.impacts.size());
  ASSERT_EQ(heardFirst, 3);
  // Taken after the first return, so any object made by the second spawn would show up as a
  // difference.
  const std::uint64_t created = scene.ObjectsCreated();
  SpawnAt({-4, 0, 30});
  EXPECT_EQ(scene.ObjectsCreated(), created) << "reuse creates nothing";
  for (std::size_t i = 0; i < LIMBS.size(); ++i) EXPECT_TRUE(Member(i).ActiveSelf());
  Frames(5);
  const Vector3 head = Member(0).GetTransform().Position();
  EXPECT_NEAR(head.x, -4.0f, 0.05f);
  EXPECT_NEAR(head.z, 30.0f, 0.05f);
  EXPECT_GT(head.y, 2.0f) << "pushed up from its new place";
  // Together with the five frames above this makes 1.75 s: time for the limbs to land, yet still
  // within the 2 s lifetime.
  Frames(100);
  EXPECT_EQ(static_cast<int>(journal.impacts.size()), 2 * heardFirst);
}

TEST_F(EnemyDismembermentTest, BreakingApartTwiceInOneUseDoesNothing) {
  direction = {0, 2, 0};
  Start();
  SpawnAt({0, 0, 10});
  const Vector3 before = Body(0).Velocity();
  // The spawn has already broken the copy apart. No frame runs in between, so a changed velocity
  // could only come from this second call.
  Dismemberment().Dismember();
  EXPECT_EQ(Body(0).Velocity(), before);
}

TEST_F(EnemyDismembermentTest, AKilledEnemyLeavesItsCopyFlyingWhereItStood) {
  direction = {0, 3, 0};
  engine::Template enemyTemplate("Enemy", [this](SceneObject& root) {
    root.AddComponent<game::Enemy>().m_dismembermentPrefab = &brokenApart;
  });
  SceneObject& enemy = scene.Instantiate(enemyTemplate, {3, 0, 12}, Quaternion::Identity());
  Start();
  // Exercises the whole chain: the strike reaches the enemy, which takes the copy from the pool
  // and leaves, and the copy pushes its own limbs.
  game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(enemy, true);
  EXPECT_FALSE(enemy.ActiveSelf());
  ASSERT_TRUE(Copy().ActiveSelf());
  Frames(6);
  const Vector3 head = Member(0).GetTransform().Position();
  EXPECT_NEAR(head.x, 3.0f, 0.05f);
  EXPECT_NEAR(head.z, 12.0f, 0.05f);
  EXPECT_GT(head.y, 2.0f);
}

}  // namespace
