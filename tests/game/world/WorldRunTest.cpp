// A whole run of the world: the flow, pools, three spawn points, walking enemies, strikes that kill
// the nearest one, and broken-apart copies whose limbs fall onto the ground.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/world/Enemy.h"
#include "game/world/EnemyDismemberment.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/LinearMovement.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/TimeElapsedSpawner.h"
#include "game/world/TimeElapsedSpawnerManager.h"
#include "tests/game/world/WorldEventJournal.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// The templates are declared before the scene so that they are destroyed after it. The enemy
// recipe captures this to reach brokenApart, so a run must stay at one address.
struct WorldRun {
  engine::Template brokenApart{"BrokenApart", [](SceneObject& root) {
                                 auto& dismemberment = root.AddComponent<game::EnemyDismemberment>();
                                 dismemberment.m_dismemberDirection = {0, 3, 2};
                                 for (float x : {-0.5f, 0.5f}) {
                                   SceneObject& limb = root.GetScene().CreateObject("Limb", &root);
                                   limb.SetTag(game::GameTags::ENEMY_MEMBER_PART);
                                   limb.GetTransform().SetLocalPosition({x, 1.0f, 0.0f});
                                   limb.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
                                   limb.AddComponent<engine::Rigidbody>().SetUseGravity(false);
                                   limb.AddComponent<game::EnemyMemberPart>();
                                   dismemberment.m_memberList.emplace_back(limb);
                                 }
                               }};
  engine::Template enemy{"Enemy", [this](SceneObject& root) {
                           root.SetTag(game::GameTags::ENEMY_TAG);
                           root.AddComponent<engine::BoxCollider>().SetTrigger(true);
                           root.AddComponent<game::Enemy>().m_dismembermentPrefab = &brokenApart;
                           root.AddComponent<game::LinearMovement>().m_movementSpeed = 10.0f;
                         }};
  engine::LogCapture quiet;  // the flow has no canvases here
  engine::Scene scene;
  game::GameManager* flow = nullptr;
  game::Pool* enemies = nullptr;
  game::TimeElapsedSpawnerManager* spawning = nullptr;
  testing_support::WorldEventJournal* journal = nullptr;

  explicit WorldRun(std::uint32_t seed) : scene("Main", seed) {
    scene.AddSystem<engine::PhysicsWorld>();
    flow = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    SceneObject& ground = scene.CreateObject("Ground");
    // The box is 1 high and centred at y -0.5, which puts its top, where the limbs land, at y 0.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
    SceneObject& registry = scene.CreateObject("Pools");
    registry.GetTransform().SetPosition({0, 0, -150});
    registry.AddComponent<game::PoolManager>();
    // These sizes have to cover a minute of play, since the first test expects no object to be
    // created during the run.
    enemies = &AddPool(registry, enemy, 60);
    AddPool(registry, brokenApart, 20);
    spawning = &scene.CreateObject("Spawning").AddComponent<game::TimeElapsedSpawnerManager>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& point = scene.CreateObject("SpawnPoint");
      point.GetTransform().SetPosition({static_cast<float>(i - 1) * 3.0f, 0.0f, 60.0f});
      auto& spawner = point.AddComponent<game::TimeElapsedSpawner>();
      spawner.m_enemyPrefab = &enemy;
      // Three equal weights start at 0.2, a sum of 0.6 that loses about 40 % of the draws. The sum
      // reaches 1 after 40 s; at 60 s the sums are 0.4, 0.8 and 1.2, so the last point gets only
      // the 0.2 between 0.8 and 1.
      spawner.m_spawnRateCurve = engine::AnimationCurve::Linear(0.0f, 0.2f, 60.0f, 0.4f);
      spawner.m_TimeBetweenSpawnsCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 60.0f, 0.5f);
      spawning->m_spawnerList.emplace_back(spawner);
    }
    journal = &scene.CreateObject("Score").AddComponent<testing_support::WorldEventJournal>();
    // Comes last, once the objects and their fields are set, and leaves the pools filled, so a
    // test can compare object counts from here on.
    scene.Load();
    scene.Frame();
  }
  game::Pool& AddPool(SceneObject& registry, const engine::Template& recipe, std::int32_t amount) {
    auto& pool = scene.CreateObject(recipe.GetName() + "Pool", &registry).AddComponent<game::Pool>();
    // The pool keeps the address of the recipe, which therefore has to outlive the scene.
    pool.m_prefabToPool = &recipe;
    pool.m_amount = amount;
    return pool;
  }
  // The smallest z wins, as enemies start at z 60 and come towards the origin. Returns null when
  // no enemy is active; on equal z the earlier one in the pool is kept, so the choice is
  // repeatable.
  SceneObject* NearestEnemy() const {
    SceneObject* nearest = nullptr;
    for (const auto& instance : enemies->PooledObjects()) {
      if (!instance->ActiveSelf()) continue;
      if (!nearest || instance->GetTransform().Position().z < nearest->GetTransform().Position().z) nearest = instance.Get();
    }
    return nearest;
  }
  int EnemiesOnTheRoad() const {
    int count = 0;
    for (const auto& instance : enemies->PooledObjects()) count += instance->ActiveSelf() ? 1 : 0;
    return count;
  }
  // Plays `seconds` of a run, striking the nearest enemy every half second while it is ahead.
  void Play(int seconds) {
    // Frames count from 1, so the first strike can come at frame 30, and 60 s allow at most 120
    // strikes.
    for (int frame = 1; frame <= seconds * 60; ++frame) {
      if (frame % 30 == 0) {
        SceneObject* target = NearestEnemy();
        if (target && target->GetTransform().Position().z < 20.0f) {
          // Raises the weapon's event directly, since the scene has neither a character nor a
          // weapon.
          game::UpgradableWeaponWithPerfect::OnEnemyStruck.Raise(*target, true);
        }
      }
      scene.Frame();
    }
  }
  // Folds the positions of the active enemies into one number. Adding 5 turns the spawn points' x
  // of -3, 0 and 3 into factors 2, 5 and 8, so an enemy at z 10 gives 20, 50 or 80, and a change
  // of lane shows as well as one of depth.
  float RoadDigest() const {
    float digest = 0.0f;
    for (const auto& instance : enemies->PooledObjects()) {
      if (instance->ActiveSelf()) digest += instance->GetTransform().Position().z * (instance->GetTransform().Position().x + 5.0f);
    }
    return digest;
  }
};

TEST(WorldRun, ARunCreatesAndDestroysNothingOnceThePoolsAreFilled) {
  WorldRun run(3);
  const std::uint64_t created = run.scene.ObjectsCreated();
  const std::uint64_t destroyed = run.scene.ObjectsDestroyed();
  run.flow->StartGame();
  run.Play(60);
  EXPECT_GT(static_cast<int>(run.journal->perfectKills.size()), 20);
  EXPECT_GT(static_cast<int>(run.journal->impacts.size()), static_cast<int>(run.journal->perfectKills.size())) << "two limbs land per kill";
  EXPECT_EQ(run.scene.ObjectsCreated(), created);
  EXPECT_EQ(run.scene.ObjectsDestroyed(), destroyed);
  EXPECT_EQ(run.enemies->PooledObjects().size(), 60u) << "no pool had to grow";

  run.flow->GameOver();
  // An upper bound rather than an exact count, because enemies may still leave the road during the
  // next 60 frames.
  const int left = run.EnemiesOnTheRoad();
  for (int i = 0; i < 60; ++i) run.scene.Frame();
  EXPECT_LE(run.EnemiesOnTheRoad(), left) << "nothing spawns after the game over";
  // No frame runs before the check, so the enemies have to be cleared within this call.
  run.flow->ToMainMenu();
  EXPECT_EQ(run.EnemiesOnTheRoad(), 0) << "the title screen clears the road";
}

TEST(WorldRun, TheSameSeedPlaysTheSameRun) {
  // Destroys its run before returning: the journal listens to static events, so two runs alive
  // together would record each other's kills. The digests are compared exactly, so merely close
  // positions are not enough.
  auto play = [](std::uint32_t seed) {
    auto run = std::make_unique<WorldRun>(seed);
    run->flow->StartGame();
    run->Play(30);
    return std::make_pair(run->journal->perfectKills.size(), run->RoadDigest());
  };
  const auto first = play(9);
  const auto second = play(9);
  EXPECT_EQ(second.first, first.first);
  EXPECT_EQ(second.second, first.second);
}

}  // namespace
