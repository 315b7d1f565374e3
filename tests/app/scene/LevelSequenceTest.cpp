// The hand-made levels in the authored scene, driven as a designer drives them, through the keyboard
// of the scripted input: A starts the first level in a run (and nowhere else), Z cannot skip a level
// that still has enemies, a cleared level gives way to the next, and the levels' enemies go with the
// run at the title screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GeneralEvents.h"
#include "game/world/LevelManager.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using testing_support::SceneRun;
using testing_support::Span;

// Puts key presses into the scripted input and reads the outcome back from the level manager. The
// constructor has already started the scene, so a test begins on the title screen and calls
// StartRun itself when it needs a run.
struct LevelRun : SceneRun {
  LevelRun() : SceneRun(true) { Start(); }

  game::LevelManager& Levels() const { return *handles.levelManager; }
  // The enemies of the level being played, in authored order.
  std::vector<engine::SceneObject*> LevelEnemies() const {
    std::vector<engine::SceneObject*> enemies;
    // Without a current level the list stays empty. Inactive children are not filtered out here;
    // PlayUntil does that for itself.
    if (const engine::SceneObject* level = Levels().CurrentLevel().Get()) {
      for (engine::SceneObject* enemy : level->Children()) enemies.push_back(enemy);
    }
    return enemies;
  }
  void Press(engine::KeyCode key) {
    handles.scriptedInput->KeyDown(key);
    // The key is handled inside these two frames, so the caller sees its effect on return. Enemies
    // that appear may have walked during them, which the first test's position tolerance allows
    // for.
    Frames(2);
  }
  // Taps whenever an enemy, of the level or of the spawners, stands in the perfect zone.
  bool PlayUntil(int maxFrames, int levelIndex) {
    int nextTap = 0;
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (Levels().CurrentLevelIndex() == levelIndex) return true;
      std::vector<engine::SceneObject*> enemies = EnemiesOnTheRoad();
      for (engine::SceneObject* enemy : LevelEnemies()) {
        if (enemy->ActiveInHierarchy()) enemies.push_back(enemy);
      }
      const Span zone = PerfectZone();
      for (engine::SceneObject* enemy : enemies) {
        const Span span = EnemySpan(*enemy);
        // The enemy must overlap the zone now and also 0.6 further down the road, so that it is
        // still inside when the tap is handled. With a zone from 4 to 6, a span of 4.2 to 5.0
        // shifts to 3.6 to 4.4 and is tapped; 3.5 to 4.5 shifts to 2.9 to 3.9 and is let go.
        if (frame >= nextTap && span.Overlaps(zone) && Span{span.low - 0.6f, span.high - 0.6f}.Overlaps(zone)) {
          Tap();
          // Set inside the loop, so a second enemy in the zone in the same frame causes no second
          // tap. After a tap in frame 10 the next can come in frame 13.
          nextTap = frame + 3;
        }
      }
      scene.Frame();
    }
    // The loop looks at the index before it plays a frame, so a change made by the last frame is
    // seen here.
    return Levels().CurrentLevelIndex() == levelIndex;
  }
};

TEST(LevelSequence, AStartsTheFirstLevelInARunOnlyAndItsEnemiesWalkAtTheLevelsSpeed) {
  LevelRun run;
  run.Press(engine::KeyCode::A);
  EXPECT_FALSE(run.Levels().GameStarted()) << "not on the title screen";
  run.StartRun();
  run.Frames(60);
  EXPECT_FALSE(run.Levels().GameStarted()) << "a run alone does not start it";
  EXPECT_FALSE(run.Levels().CurrentLevel());

  run.Press(engine::KeyCode::A);
  ASSERT_TRUE(run.Levels().GameStarted());
  EXPECT_EQ(run.Levels().CurrentLevelIndex(), 0);
  const app::Content::Level& first = run.content->levels.levels[0];
  const std::vector<engine::SceneObject*> enemies = run.LevelEnemies();
  ASSERT_EQ(enemies.size(), first.enemies.size());
  const float speed = first.enemies[0].speedByLevel.Evaluate(0.0f);
  const float before = enemies[0]->GetTransform().Position().z;
  // The tolerance is the way walked in the two frames of Press: at a speed of 3 it is 3 * 2 / 60 +
  // 0.001 = 0.101.
  EXPECT_NEAR(before, run.content->levels.origin.z + first.enemies[0].offset.z, speed * 2.0f / 60.0f + 1e-3f)
      << "placed at its offset from the origin, walking since";
  EXPECT_TRUE(enemies[0]->CompareTag("Enemy"));
  run.Frames(60);
  EXPECT_NEAR(before - enemies[0]->GetTransform().Position().z, speed, 0.05f) << "one second at the level's speed";

  // Kept by address, because the index alone would not show that a second A had replaced level 0
  // with a fresh copy of itself.
  const engine::SceneObject* clone = run.Levels().CurrentLevel().Get();
  run.Press(engine::KeyCode::A);
  run.Press(engine::KeyCode::Z);
  EXPECT_EQ(run.Levels().CurrentLevelIndex(), 0) << "Z does not skip a level that still has enemies";
  EXPECT_EQ(run.Levels().CurrentLevel().Get(), clone);
  EXPECT_EQ(run.LevelEnemies().size(), first.enemies.size());
}

TEST(LevelSequence, AClearedLevelGivesWayToTheNextThenZAgainWaitsForItsEnemies) {
  LevelRun run;
  run.StartRun();
  run.Frames(2);
  run.Press(engine::KeyCode::A);
  const int killsBefore = run.journal->Kills();
  ASSERT_TRUE(run.PlayUntil(1500, 1)) << "the first level is struck down, and the second comes";
  // At least, not exactly: PlayUntil also strikes the spawners' enemies, and their kills are in
  // the same count.
  EXPECT_GE(run.journal->Kills() - killsBefore, static_cast<int>(run.content->levels.levels[0].enemies.size()));
  const std::vector<engine::SceneObject*> second = run.LevelEnemies();
  EXPECT_EQ(second.size(), run.content->levels.levels[1].enemies.size());
  run.Press(engine::KeyCode::Z);
  EXPECT_EQ(run.Levels().CurrentLevelIndex(), 1);
  EXPECT_EQ(run.LevelEnemies().size(), second.size());
}

TEST(LevelSequence, AtTheTitleScreenTheLevelsEnemiesGoWithTheRun) {
  LevelRun run;
  run.StartRun();
  run.Frames(2);
  run.Press(engine::KeyCode::A);
  ASSERT_FALSE(run.LevelEnemies().empty());
  run.handles.gameManager->GameOver();
  run.Frames(2);
  game::GeneralEvents::Replay();
  run.Frames(2);
  ASSERT_EQ(run.handles.gameManager->CurrentGameplayState(), game::GameManager::GameplayState::TITLE_SCREEN);
  EXPECT_TRUE(run.LevelEnemies().empty()) << "no enemy of the level waits on the road for the next run";
  // Wider than the check on the level's own list, which is empty as soon as there is no current
  // level. Pooled enemies carry this tag too, so the search has to pass over the inactive ones for
  // this to hold.
  EXPECT_EQ(run.scene.FindWithTag("Enemy"), nullptr);
}

}  // namespace
