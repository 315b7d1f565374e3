// Broken-apart copies of the real authored scene fly apart and land as they always did: each limb
// raises its first-landing event in the frame it did with the physics settings the game shipped
// with (within two frames), so that tuning the physics for cost changes nothing a player sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/world/Enemy.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/PoolManager.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using testing_support::SceneRun;

constexpr int TOLERANCE_FRAMES = 2;
constexpr int WATCHED_FRAMES = 110;  // less than a copy's lifetime of 2 s: it is reassembled after that
constexpr int NEVER = -1;            // the limb rests on other limbs, or lands after the watched frames

struct Spawn {
  int kind;  // index of the enemy pool whose copy is spawned; -1: the player's copy
  engine::Vector3 position;
};

struct Case {
  const char* what;
  std::uint32_t seed;
  std::vector<Spawn> spawns;
  // Per limb, copies in spawn order, limbs in authored order: as the shipped physics settings had it.
  std::vector<int> landingFrames;
};

// The copy template of an enemy kind, or the player's.
const engine::Template* CopyTemplate(const SceneRun& run, int kind) {
  if (kind < 0) return run.handles.player->m_playerDismemberPrefab.Get();
  const auto& pooled = run.handles.enemyPools[static_cast<std::size_t>(kind)]->PooledObjects();
  return pooled.front()->GetComponent<game::Enemy>()->m_dismembermentPrefab.Get();
}

std::string Frames(const std::vector<int>& frames) {
  std::string text;
  for (int frame : frames) text += std::to_string(frame) + ", ";
  return text;
}

TEST(LimbLanding, EveryLimbLandsInTheFrameItAlwaysDid) {
  const Case cases[] = {
      {"one copy of the first kind", 7, {{0, {0, 0, 20}}}, {55, 45, NEVER, 88, 1, 1}},
      {"one copy of each kind side by side",
       11,
       {{0, {-1.5f, 0, 25}}, {1, {0, 0, 25}}, {2, {1.5f, 0, 25}}},
       {52, 37, 83, 64, 1, 1, 57, 31, 1, 1, NEVER, NEVER, NEVER, 33, 31, 1, 1, 63}},
      // Bullet's SSE paths (the native build) round otherwise than its scalar ones (the browser's):
      // limb 6 of the pile lands in frame 61 with the one and 64 with the other.
      {"three copies of one kind on top of each other",
       3,
       {{1, {0, 0, 30}}, {1, {0, 0, 30.2f}}, {1, {0.2f, 0, 30}}},
       {52, 56, 1, 1, 86, 40, 62, 1, 1, NEVER, 50, 38, 1, 1, NEVER}},
      {"the player's copy", 5, {{-1, {0, 0, 0}}}, {50, 46, 46, 51, 1, 1}},
  };
  for (const Case& c : cases) {
    SceneRun run(true, c.seed);
    run.Start();
    std::vector<game::EnemyMemberPart*> limbs;
    for (const Spawn& spawn : c.spawns) {
      const engine::Template* recipe = CopyTemplate(run, spawn.kind);
      ASSERT_NE(recipe, nullptr) << c.what;
      game::PoolManager::instance->SpawnPooledObject(recipe, spawn.position, engine::Quaternion::Identity());
      // The copy just taken from its pool is the last active one.
      game::Pool* pool = nullptr;
      for (const auto& candidate : game::PoolManager::instance->Pools()) {
        if (candidate && candidate->PrefabReference().Get() == recipe) pool = candidate.Get();
      }
      ASSERT_NE(pool, nullptr) << c.what;
      engine::SceneObject* copy = nullptr;
      for (const auto& instance : pool->PooledObjects()) {
        if (instance && instance->ActiveSelf()) copy = instance.Get();
      }
      ASSERT_NE(copy, nullptr) << c.what;
      std::vector<game::EnemyMemberPart*> parts;
      copy->GetComponentsInChildren(parts);
      limbs.insert(limbs.end(), parts.begin(), parts.end());
    }
    std::vector<int> landed(limbs.size(), NEVER);
    for (int frame = 1; frame <= WATCHED_FRAMES; ++frame) {
      run.Frames(1);
      for (std::size_t i = 0; i < limbs.size(); ++i) {
        if (landed[i] == NEVER && limbs[i]->Counter() > 0) landed[i] = frame;
      }
    }
    EXPECT_EQ(landed.size(), c.landingFrames.size()) << c.what << ": landed in frames " << Frames(landed);
    if (landed.size() != c.landingFrames.size()) continue;
    for (std::size_t i = 0; i < landed.size(); ++i) {
      if (c.landingFrames[i] == NEVER) {
        EXPECT_EQ(landed[i], NEVER) << c.what << ": limb " << i << " landed in frame " << landed[i]
                                    << " (all: " << Frames(landed) << ")";
        continue;
      }
      EXPECT_LE(std::abs(landed[i] - c.landingFrames[i]), TOLERANCE_FRAMES)
          << c.what << ": limb " << i << " landed in frame " << landed[i] << ", not " << c.landingFrames[i]
          << " (all: " << Frames(landed) << ")";
    }
  }
}

}  // namespace
