/*
 * Plays the level sequencer with scripted keys: A starts the first level, and a level gives way to
 * the next once its enemies are gone. LevelWorld builds templates, list, input and manager, then
 * loads the scene, so a test begins with nothing started. Tests press keys or destroy enemies, let
 * frames run, and compare the current index and the template the clone came from. The last two
 * tests cover movement whose speed follows the level index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/world/LevelBasedMovement.h"
#include "game/world/LevelListData.h"
#include "game/world/LevelManager.h"

using engine::KeyCode;
using engine::SceneObject;
using game::LevelManager;

namespace {

// Counts OnNewLevel, which nothing in the game hears.
class NewLevelCounter : public engine::Component {
public:
  int heard = 0;

protected:
  void OnEnabled() override { Listen<&NewLevelCounter::Heard>(LevelManager::OnNewLevel); }

private:
  void Heard() { ++heard; }
};

// A sequencer over `count` levels of two enemies each, driven by scripted keys.
struct LevelWorld {
  // The templates and the list are declared before the scene so that they are destroyed after it;
  // the list and the manager hold plain pointers to them. Each template sits behind its own
  // unique_ptr, so its address stays the same while the vector grows.
  std::vector<std::unique_ptr<engine::Template>> levels;
  game::LevelListData data{"Levels"};
  engine::Scene scene;
  engine::ScriptedInputSource* keys = nullptr;
  LevelManager* manager = nullptr;
  NewLevelCounter* newLevels = nullptr;

  explicit LevelWorld(int count, std::int32_t loop = 1) {
    for (int i = 0; i < count; ++i) {
      levels.push_back(std::make_unique<engine::Template>("Level" + std::to_string(i), [](SceneObject& root) {
        // The enemies are direct children of the level's root, which is where ClearLevel and the
        // tests look for them.
        root.GetScene().CreateObject("Enemy", &root);
        root.GetScene().CreateObject("Enemy", &root);
      }));
      data.m_levelList.emplace_back(levels.back().get());
    }
    auto source = std::make_unique<engine::ScriptedInputSource>();
    // The pointer is taken before the move, since the unique_ptr is empty afterwards. The source
    // then lives as long as the scene's input system.
    keys = source.get();
    scene.AddSystem<engine::Input>(std::move(source));
    manager = &scene.CreateObject("Levels").AddComponent<LevelManager>();
    manager->m_levelListData = &data;
    manager->m_levelLoop = loop;
    newLevels = &scene.CreateObject("Watcher").AddComponent<NewLevelCounter>();
    scene.Load();
    scene.Frame();
  }
  void Press(KeyCode key) {
    keys->KeyDown(key);
    scene.Frame();
  }
  // Removes the current level's enemies; the sequencer moves on by itself.
  void ClearLevel() {
    // A level must be playing, because its clone is used without a check. Callers rely on the next
    // level being current once both frames have run.
    for (SceneObject* enemy : manager->CurrentLevel()->Children()) scene.Destroy(*enemy);
    scene.Frame();
    scene.Frame();
  }
  const engine::Template* Playing() const { return manager->CurrentLevel()->SourceTemplate(); }
  std::vector<int> PlayOrder(int levelsToPlay) {
    // The level already playing is the first entry, so an order of five levels takes four
    // clearings.
    std::vector<int> order{manager->CurrentLevelIndex()};
    for (int i = 1; i < levelsToPlay; ++i) {
      ClearLevel();
      order.push_back(manager->CurrentLevelIndex());
      // The index alone could be right while the wrong level was cloned, so the clone's template
      // is compared as well.
      EXPECT_EQ(Playing(), levels[static_cast<std::size_t>(order.back())].get());
    }
    return order;
  }
};

TEST(LevelManager, KeyAStartsTheFirstLevelOnceUnderTheSequencer) {
  LevelWorld world(3);
  EXPECT_FALSE(world.manager->GameStarted());
  EXPECT_FALSE(world.manager->CurrentLevel());
  world.Press(KeyCode::A);
  ASSERT_TRUE(world.manager->CurrentLevel());
  const SceneObject* first = world.manager->CurrentLevel().Get();
  EXPECT_EQ(first->Parent(), &world.manager->GetObject());
  EXPECT_EQ(world.Playing(), world.levels[0].get());
  EXPECT_EQ(world.newLevels->heard, 1);
  world.Press(KeyCode::A);
  EXPECT_EQ(world.manager->CurrentLevel().Get(), first);
  EXPECT_EQ(world.newLevels->heard, 1) << "a second A does nothing";
}

TEST(LevelManager, ZDoesNotSkipALevelThatStillHasEnemies) {
  LevelWorld world(3);
  world.Press(KeyCode::Z);
  EXPECT_FALSE(world.manager->CurrentLevel()) << "nothing started yet";
  world.Press(KeyCode::A);
  const engine::Ref<SceneObject> first = world.manager->CurrentLevel();
  SceneObject* enemy = first->Children().front();
  // One of the two enemies goes, so the level is partly cleared but not empty when Z is pressed.
  world.scene.Destroy(*enemy);
  world.Press(KeyCode::Z);  // one enemy left
  EXPECT_EQ(world.manager->CurrentLevel(), first);
  EXPECT_EQ(world.manager->CurrentLevelIndex(), 0);
}

TEST(LevelManager, DeactivatedEnemiesStillHoldTheLevel) {
  LevelWorld world(2);
  world.Press(KeyCode::A);
  // The enemies remain children of the level although inactive, so it is their presence that
  // counts, not their activity.
  for (SceneObject* enemy : world.manager->CurrentLevel()->Children()) enemy->SetActive(false);
  world.Press(KeyCode::Z);
  EXPECT_EQ(world.manager->CurrentLevelIndex(), 0);
  EXPECT_FALSE(world.manager->IsLevelFinished());
}

TEST(LevelManager, AnEmptiedLevelIsDestroyedAndTheNextOneCloned) {
  LevelWorld world(3);
  world.Press(KeyCode::A);
  // The Ref turns false when its object is destroyed, so it can be tested afterwards, where a
  // plain pointer would dangle.
  const engine::Ref<SceneObject> first = world.manager->CurrentLevel();
  world.ClearLevel();
  EXPECT_FALSE(first) << "the finished clone is destroyed";
  EXPECT_EQ(world.manager->CurrentLevelIndex(), 1);
  EXPECT_EQ(world.Playing(), world.levels[1].get());
  EXPECT_EQ(world.newLevels->heard, 2);
}

TEST(LevelManager, AfterTheLastLevelTheLastFewLevelsLoop) {
  const struct {
    int levels;
    std::int32_t loop;
    std::int32_t keptLoop;
    std::vector<int> order;
  } cases[] = {
      {3, 1, 1, {0, 1, 2, 2, 2}},
      {10, 3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 8, 9, 7}},
      {4, 9, 4, {0, 1, 2, 3, 0, 1}},  // a loop longer than the list is clamped to it
      {3, 0, 1, {0, 1, 2, 2, 2}},     // below one the last level repeats
      {3, -2, 1, {0, 1, 2, 2}},
  };
  // After the last level the order returns to the level count minus the kept loop: with 10 levels
  // and a loop of 3 that is index 7, so 9 is followed by 7. With 4 levels a loop of 9 is cut to 4,
  // and play restarts at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels, loop " << c.loop);
    LevelWorld world(c.levels, c.loop);
    EXPECT_EQ(world.manager->LevelLoop(), c.keptLoop);
    world.Press(KeyCode::A);
    EXPECT_EQ(world.PlayOrder(static_cast<int>(c.order.size())), c.order);
  }
}

TEST(LevelManager, WithoutLevelsNothingStarts) {
  // The list is present but empty, so neither key may start the game or raise the new-level event.
  LevelWorld world(0);
  world.Press(KeyCode::A);
  world.Press(KeyCode::Z);
  EXPECT_FALSE(world.manager->GameStarted());
  EXPECT_FALSE(world.manager->CurrentLevel());
  EXPECT_EQ(world.newLevels->heard, 0);
}

TEST(LevelManager, ASecondSequencerRemovesItsWholeObject) {
  LevelWorld world(1);
  SceneObject& second = world.scene.CreateObject("SecondLevels");
  second.AddComponent<LevelManager>();
  // The second object is created after loading, when the first manager already holds the instance.
  // The Ref shows that the object itself has gone, not just its component.
  const engine::Ref<SceneObject> secondRef = &second;
  world.scene.Frame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(LevelManager::instance, world.manager);
}

TEST(LevelBasedMovement, SpeedFollowsTheCurrentLevelIndex) {
  LevelWorld world(3);
  SceneObject& road = world.scene.CreateObject("Road");
  road.GetTransform().SetPosition({0, 0, 100});
  auto& movement = road.AddComponent<game::LevelBasedMovement>();
  // The line runs from 6 at index 0 to 12 at index 2, so index 1 gives 6 + 6 / 2 = 9.
  movement.m_speedScaler = engine::AnimationCurve::Linear(0.0f, 6.0f, 2.0f, 12.0f);
  world.scene.Frame();
  EXPECT_FLOAT_EQ(movement.ScaledSpeed(), 6.0f);
  world.Press(KeyCode::A);
  world.ClearLevel();
  ASSERT_EQ(world.manager->CurrentLevelIndex(), 1);
  // The position is read once level 1 is current, so the next frame moves entirely at speed 9. The
  // road travels towards lower z, hence the old value minus the new one.
  const float z = road.GetTransform().Position().z;
  world.scene.Frame();
  EXPECT_FLOAT_EQ(movement.ScaledSpeed(), 9.0f);
  EXPECT_NEAR(z - road.GetTransform().Position().z, 9.0f * engine::Time::FIXED_FRAME_STEP, 1e-4f);
}

TEST(LevelBasedMovement, WithoutASequencerItStandsStill) {
  engine::Scene scene;
  SceneObject& road = scene.CreateObject("Road");
  road.GetTransform().SetPosition({0, 0, 100});
  // The curve gives 5 at any index, so a standstill over 30 frames can only come from the absent
  // sequencer, not from a zero speed.
  road.AddComponent<game::LevelBasedMovement>().m_speedScaler = engine::AnimationCurve::Constant(5.0f);
  scene.Load();
  for (int i = 0; i < 30; ++i) scene.Frame();
  EXPECT_EQ(road.GetTransform().Position().z, 100.0f);
}

}  // namespace
