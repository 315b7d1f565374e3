// The real authored scene, built from the shipped data and played headless: scripted taps kill the
// enemies that stand in the perfect zone, the tutorial freezes the first enemy there and the tap that
// ends it also strikes, enemies let through end the run and the run is paid, a run makes and destroys
// no object once the pools are filled, and a torn-down scene leaves no handler on any event.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/events/EventChannel.h"
#include "engine/input/InputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/ambience/WeaponEmblem.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/core/GeneralEvents.h"
#include "game/economy/AdsUtility.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/Controller.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/SaveSystem.h"
#include "game/ui/shop/BasicUpgradableObjectButton.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "game/ui/shop/UpgradableObjectButton.h"
#include "game/ui/hud/UIManager.h"
#include "game/ui/menus/UIButtonFeedback.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/PoolManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using testing_support::SceneRun;
using State = game::GameManager::GameplayState;

// Frame counts below are written as multiples of this: 30 * SECOND is 1800 frames, half a minute
// of play.
constexpr int SECOND = 60;  // frames

TEST(MainScene, EveryHandleIsFilledAndTheZonesAreTheAuthoredOnes) {
  SceneRun run(true);
  const app::SceneHandles& h = run.handles;
  // Read before Start, because the trigger exists only until then when the tutorial has been
  // played.
  EXPECT_TRUE(h.tutorialTrigger);
  run.Start();
  EXPECT_FALSE(h.tutorialTrigger) << "on a device that played the tutorial, the trigger removes itself";
  EXPECT_TRUE(h.gameManager && h.gameStateManager && h.currencyManager && h.scoreManager && h.comboManager);
  EXPECT_TRUE(h.player && h.weapon);
  ASSERT_EQ(h.enemyPools.size(), run.content->enemyKinds.size());
  for (std::size_t kind = 0; kind < h.enemyPools.size(); ++kind) {
    ASSERT_TRUE(h.enemyPools[kind]);
    EXPECT_EQ(h.enemyPools[kind]->PooledObjects().size(), static_cast<std::size_t>(run.content->enemyKinds[kind].poolSize))
        << "filled on the first frame";
    // Pools and enemy kinds are matched by index throughout these tests, so the name check guards
    // against two pools being swapped while their sizes happen to agree.
    EXPECT_EQ(h.enemyPools[kind]->PrefabReference()->GetName(), run.content->enemyKinds[kind].name);
  }
  EXPECT_NE(h.scriptedInput, nullptr);
  EXPECT_EQ(h.gameManager->CurrentGameplayState(), State::TITLE_SCREEN);

  // At range step 0 (value 1) both zones have their authored sizes, centred the weapon's distance ahead.
  const app::Content::Weapon& weapon = run.content->weapon;
  EXPECT_FLOAT_EQ(h.weapon->PerfectOverlapBoxPosition().z, weapon.distance);
  EXPECT_FLOAT_EQ(h.weapon->OverlapBoxPosition().z, weapon.distance);
  EXPECT_NEAR(h.weapon->PerfectOverlapBoxScale().z, weapon.perfectZone.z, 1e-4f);
  EXPECT_NEAR(h.weapon->PerfectOverlapBoxScale().x, weapon.perfectZone.x, 1e-4f);
  EXPECT_NEAR(h.weapon->OverlapBoxScale().z, weapon.hitZone.z, 1e-4f);
  EXPECT_NEAR(h.weapon->OverlapBoxScale().y, weapon.hitZone.y, 1e-4f);
  EXPECT_EQ(h.player->MaxHealthPoint(), run.content->player.baseHealth);
  ASSERT_TRUE(h.weapon->WeaponModel());
  EXPECT_EQ(h.weapon->WeaponModel()->GetName(), run.content->defaultWeaponModel->m_weaponModelKey);
}

TEST(MainScene, TheScriptedInputHandleIsSetOnlyForAScriptedSource) {
  // The smallest source that is not a scripted one. It leaves the input frame as it got it, which
  // is enough because no frame is played here.
  struct DeviceLike : engine::InputSource {
    void Poll(engine::InputFrame&) override {}
  };
  const app::Content content = app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
  testing_support::TempDir folder;
  // The path is static and would outlive this test, so it points to a temporary folder while the
  // scenes are built and is reset at the end.
  engine::AppInfo::SetPersistentDataPath(folder.Path());
  {
    // A scope of its own tears this scene down before the second one is built; managers such as
    // GameManager are reached through one static instance and two scenes would share it.
    engine::Scene scene;
    EXPECT_EQ(app::MainScene::Build(scene, content, std::make_unique<DeviceLike>()).scriptedInput, nullptr);
  }
  {
    engine::Scene scene;
    EXPECT_NE(app::MainScene::Build(scene, content, nullptr).scriptedInput, nullptr) << "no source: a silent script";
  }
  engine::AppInfo::ResetPersistentDataPath();
}

TEST(MainScene, TapsTimedOnThePerfectZoneKillEnemiesAndRaiseTheMultiplier) {
  SceneRun run(true);
  run.Start();
  run.StartRun();
  run.PlayTapping(60 * SECOND);

  const testing_support::RunJournal& journal = *run.journal;
  EXPECT_GE(journal.Kills(), 15);
  EXPECT_GE(journal.perfectKills, journal.Kills() / 2) << "every tap aims at the perfect zone";
  // One strike can kill several enemies, so strikes may be fewer than kills. The bound allows
  // about three kills a strike: 15 kills need at least 5 strikes.
  EXPECT_GE(journal.strikes, journal.Kills() / 3);
  EXPECT_EQ(journal.misses, 0) << "no strike without a kill";
  EXPECT_EQ(journal.hitsTaken, 0) << "no enemy got through";
  EXPECT_EQ(run.handles.player->CurrentHealthPoint(), run.handles.player->MaxHealthPoint());
  // One point a kill would not pass: the score has to be strictly above the number of kills.
  EXPECT_GT(run.handles.scoreManager->Score(), static_cast<float>(journal.Kills()));
  // Equality rests on the two zeros checked above. A broken combo would start counting again and
  // fall behind the kills.
  EXPECT_EQ(run.handles.comboManager->Combo(), journal.Kills()) << "an unbroken combo";
  // An assertion that stops the test, since the three lines below index into the list.
  ASSERT_GE(journal.multipliers.size(), 3u);
  EXPECT_EQ(journal.multipliers[0], "x1");
  EXPECT_EQ(journal.multipliers[1], "x2");
  EXPECT_EQ(journal.multipliers[2], "x3");
  EXPECT_EQ(run.handles.gameManager->CurrentGameplayState(), State::IN_GAME);
  EXPECT_GE(run.journal->limbLandings, journal.Kills()) << "the limbs of the broken-apart copies land on the road";
}

TEST(MainScene, TheTutorialFreezesTheFirstEnemyInThePerfectZoneAndTheTapThatEndsItStrikes) {
  SceneRun run(false);
  run.Start();
  run.StartRun();
  engine::Time& time = run.scene.GetTime();

  // Taps before the freeze strike nothing: the tutorial has not been played. They stop while the
  // first enemy is still well ahead of the zones, so that none lands on the frozen game.
  const float tapsStopAt = run.PerfectZone().high + 8.0f;
  const auto enemyNear = [&] {
    for (engine::SceneObject* enemy : run.EnemiesOnTheRoad()) {
      if (SceneRun::EnemySpan(*enemy).low < tapsStopAt) return true;
    }
    return false;
  };
  // The condition also plays: it taps on frame counts divisible by 20, about three times a second,
  // and then reports whether an enemy has come near. Tapping therefore ends together with the
  // wait.
  ASSERT_TRUE(run.FramesUntil(40 * SECOND, [&] {
    if (time.FrameCount() % 20 == 0) run.Tap();
    return enemyNear();
  }));
  // Shows that the scripted input was really read. Without it, the absence of strikes could simply
  // mean that no tap had arrived.
  EXPECT_GT(run.handles.scriptedInput->LastPolledFrame(), 0u);
  // Lets a tap from the last frame of the wait be handled before the strikes are counted.
  run.Frames(3);
  EXPECT_EQ(run.journal->strikes, 0) << "taps before the tutorial strike nothing";
  // A time scale of 0 is how the freeze is recognised. Frames go on being played meanwhile, which
  // is what lets a later tap end it.
  ASSERT_TRUE(run.FramesUntil(10 * SECOND, [&] { return time.TimeScale() == 0.0f; })) << "an enemy reached the tutorial";
  EXPECT_EQ(run.journal->tutorialsDisplayed, 1);
  EXPECT_EQ(run.journal->Kills(), 0);
  EXPECT_TRUE(run.EnemyInPerfectZone(0.0f)) << "the frozen enemy stands in the perfect zone";

  // Frozen: a few frames later everything stands where it stood (the taps queued earlier have landed).
  run.Frames(10);
  std::vector<float> before;
  for (engine::SceneObject* enemy : run.EnemiesOnTheRoad()) before.push_back(enemy->GetTransform().Position().z);
  run.Frames(30);
  std::vector<float> after;
  for (engine::SceneObject* enemy : run.EnemiesOnTheRoad()) after.push_back(enemy->GetTransform().Position().z);
  // Compared exactly, without a tolerance, so that even a slow creep during the 30 frozen frames
  // fails. The comparison also covers the number of enemies on the road, so one that appeared or
  // vanished would show.
  EXPECT_EQ(after, before);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  EXPECT_FALSE(game::TutorialTrigger::HasPlayedTuto());

  // A single tap has to do both jobs: the time scale returns to 1, and the journal shows one
  // strike with a perfect kill and no miss.
  run.Tap();
  run.Frames(2);
  EXPECT_EQ(time.TimeScale(), 1.0f);
  EXPECT_EQ(run.journal->tutorialsFinished, 1);
  EXPECT_TRUE(game::TutorialTrigger::HasPlayedTuto());
  EXPECT_EQ(run.journal->strikes, 1) << "the tap that ends the tutorial also strikes";
  EXPECT_GE(run.journal->perfectKills, 1);
  EXPECT_EQ(run.journal->misses, 0);
  EXPECT_FALSE(run.handles.tutorialTrigger) << "the trigger is gone";
}

// A new player meets an enemy at once: whenever Play is pressed, at once after launch or once the
// title has been up a while (the spawner looks at its spawn points every 2 s), the first enemy
// reaches the hit zone and the tutorial freezes it there within 3 s.
TEST(MainScene, OnAFreshLaunchTheFirstEnemyFreezesInTheHitZoneWithin3SecondsOfPlay) {
  for (const float playAfter : {0.0f, 0.3f, 1.0f, 1.9f, 2.1f, 3.0f, 4.5f, 7.0f, 12.0f}) {
    SCOPED_TRACE(playAfter);
    SceneRun run(false);
    run.Start();
    run.Frames(static_cast<int>(playAfter * SECOND));
    run.StartRun();
    const engine::Time& time = run.scene.GetTime();
    ASSERT_TRUE(run.FramesUntil(3 * SECOND, [&] { return time.TimeScale() == 0.0f; })) << "no freeze within 3 s";
    EXPECT_EQ(run.journal->tutorialsDisplayed, 1);
    const float zoneCentre = run.handles.weapon->OverlapBoxPosition().z;
    const float zoneDepth = run.handles.weapon->OverlapBoxScale().z;
    const testing_support::Span zone{zoneCentre - zoneDepth * 0.5f, zoneCentre + zoneDepth * 0.5f};
    int inZone = 0;
    for (engine::SceneObject* enemy : run.EnemiesOnTheRoad()) inZone += SceneRun::EnemySpan(*enemy).Overlaps(zone) ? 1 : 0;
    EXPECT_EQ(inZone, 1) << "the frozen enemy, in the hit zone";
  }
}

// Each authored spawn point, alone on the road: its enemy walks into the character and costs a
// health point; another from the same point, struck while it stands anywhere in the hit zone (its
// near edge, its far edge), dies. The lanes, the character's box and the zones agree.
TEST(MainScene, EveryLanesEnemyCostsHealthWhenLetThroughAndDiesWhenStruckInTheHitZone) {
  enum class Where { FAR_EDGE, NEAR_EDGE };
  const std::size_t lanes = SceneRun(true).content->spawning.spawnPoints.size();
  for (std::size_t lane = 0; lane < lanes; ++lane) {
    for (const Where where : {Where::FAR_EDGE, Where::NEAR_EDGE}) {
      SCOPED_TRACE(testing::Message() << "spawn point " << lane << (where == Where::FAR_EDGE ? ", far edge" : ", near edge"));
      SceneRun run(true);
      run.Start();
      run.StartRun();
      run.scene.Find("Spawning")->SetActive(false);  // this enemy alone
      const app::Content::SpawnPoint& point = run.content->spawning.spawnPoints[lane];
      const engine::Template* enemyTemplate = run.handles.enemyPools[point.enemyKind]->PrefabReference().Get();
      game::PoolManager::instance->SpawnPooledObject(enemyTemplate, point.position, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
      ASSERT_EQ(run.EnemiesOnTheRoad().size(), 1u);
      engine::SceneObject& enemy = *run.EnemiesOnTheRoad().front();

      const float zoneCentre = run.handles.weapon->OverlapBoxPosition().z;
      const float zoneDepth = run.handles.weapon->OverlapBoxScale().z;
      const float farEdge = zoneCentre + zoneDepth * 0.5f;
      const float nearEdge = zoneCentre - zoneDepth * 0.5f;
      // The tap lands two frames after it is given: strike once the box has just come in past the
      // far edge, or while its back is still a little inside the near edge.
      ASSERT_TRUE(run.FramesUntil(10 * SECOND, [&] {
        const testing_support::Span span = SceneRun::EnemySpan(enemy);
        return where == Where::FAR_EDGE ? span.low < farEdge - 0.1f : span.high < nearEdge + 0.6f;
      }));
      run.Tap();
      run.Frames(3);
      EXPECT_EQ(run.journal->Kills(), 1) << "struck in the hit zone";
      EXPECT_EQ(run.journal->misses, 0);

      if (where == Where::FAR_EDGE) continue;
      game::PoolManager::instance->SpawnPooledObject(enemyTemplate, point.position, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
      ASSERT_TRUE(run.FramesUntil(10 * SECOND, [&] { return run.journal->hitsTaken > 0; })) << "let through, it hurt nobody";
      EXPECT_EQ(run.handles.player->CurrentHealthPoint(), run.handles.player->MaxHealthPoint() - 1);
    }
  }
}

// The perfect indicator shows through every run, the first after the launch too, and goes at each
// game over.
TEST(MainScene, ThePerfectIndicatorShowsThroughEveryRunFromTheFirstOn) {
  SceneRun run(true);
  run.Start();
  run.Frames(30);
  EXPECT_EQ(run.scene.Find("PerfectText"), nullptr) << "not on the title screen";
  for (int runs = 0; runs < 2; ++runs) {
    SCOPED_TRACE(runs);
    run.StartRun();
    run.Frames(3 * SECOND);
    EXPECT_NE(run.scene.Find("PerfectText"), nullptr) << "shown during the run";
    ASSERT_TRUE(run.FramesUntil(60 * SECOND, [&] { return run.handles.gameManager->CurrentGameplayState() == State::GAMEOVER; }));
    EXPECT_EQ(run.scene.Find("PerfectText"), nullptr) << "hidden at the game over";
    game::GeneralEvents::Replay();
    run.Frames(SECOND);
  }
}

// A new run starts with an empty combo label: the last combo of the run before is not shown again.
TEST(MainScene, ARunStartsWithoutTheComboOfTheRunBefore) {
  SceneRun run(true);
  run.Start();
  run.StartRun();
  run.PlayTapping(20 * SECOND);
  ASSERT_GE(run.journal->Kills(), 3);
  const auto comboText = [&run] {
    const engine::SceneObject* label = run.scene.Find("ComboLabel");
    return label ? label->GetComponent<engine::Label>()->Text() : std::string("(hidden)");
  };
  EXPECT_FALSE(comboText().empty()) << "the combo shows during the run";
  ASSERT_TRUE(run.FramesUntil(60 * SECOND, [&] { return run.handles.gameManager->CurrentGameplayState() == State::GAMEOVER; }));
  game::GeneralEvents::Replay();
  run.Frames(SECOND);
  run.StartRun();
  run.Frames(2);
  EXPECT_EQ(comboText(), "") << "no figure before the new run's first kill";
}

TEST(MainScene, EnemiesLetThroughEndTheRunWhichIsPaidAndSaved) {
  SceneRun run(true);
  run.Start();
  run.StartRun();
  // Nobody taps here, so enemies walk into the player until its health is gone. The wait gives up
  // after 3600 frames.
  ASSERT_TRUE(run.FramesUntil(60 * SECOND, [&] { return run.handles.gameManager->CurrentGameplayState() == State::GAMEOVER; }));

  // The blow that kills is counted as a death and not as a hit: a base health of 3 gives two hits
  // and one death.
  EXPECT_EQ(run.journal->hitsTaken, run.content->player.baseHealth - 1);
  EXPECT_EQ(run.journal->deaths, 1);
  EXPECT_EQ(run.journal->gameOvers, 1);
  const game::GameManager::Session& session = run.handles.gameManager->GetSession();
  const float duration = session.SessionTimeElapsed();
  EXPECT_GT(duration, 5.0f);
  // Without kills the pay depends on time alone, half the square of the seconds, cut down to a
  // whole number. A run of 7.3 s gives 53.29 * 0.5 = 26.645, so 26.
  EXPECT_EQ(session.SessionComputedCurrency(), static_cast<int>(duration * duration * 0.5f)) << "no kill, no score";
  // The whole balance equals the pay of this one run, which holds because the balance started at
  // 0. The same amount is then looked for in the game state in memory and in the save.
  EXPECT_EQ(run.handles.currencyManager->CurrentHardCurrencyAmount(), session.SessionComputedCurrency());
  EXPECT_EQ(game::GameStateManager::GameState().m_hardCurrency, session.SessionComputedCurrency());
  // Loads the save afresh with the compression setting of the content, so the amount must have
  // been written out and not merely kept in memory.
  EXPECT_EQ(game::SaveSystem::Load(run.content->settings.compressedSave).m_hardCurrency, session.SessionComputedCurrency());
  EXPECT_NE(run.scene.Find("PlayerBrokenApart"), nullptr) << "the player breaks apart where it died";

  // No frame is played between this call and the checks: the return to the title screen and the
  // clearing of the road have to be finished when Replay returns.
  game::GeneralEvents::Replay();
  EXPECT_EQ(run.handles.gameManager->CurrentGameplayState(), State::TITLE_SCREEN);
  EXPECT_TRUE(run.EnemiesOnTheRoad().empty()) << "the title screen clears the road";
}

// The data's top enemy speed still meets the player: at it, every kind and every level's movement
// hits the player (none steps through it in one physics step) and an untouched run ends.
TEST(MainScene, EnemiesAtTheTopSpeedTheDataAllowsStillEndTheRun) {
  testing_support::TempDir data;
  for (const auto& file : std::filesystem::directory_iterator(BLADEWOOD_CONTENT_DIR)) {
    std::filesystem::copy(file.path(), data.Path() / file.path().filename());
  }
  const auto change = [&data](const char* name, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json document = nlohmann::json::parse(std::ifstream(data.Path() / name));
    edit(document);
    std::ofstream(data.Path() / name) << document.dump(2);
  };
  static constexpr double TOP_SPEED = 60.0;
  change(app::ContentLoader::ENEMIES_FILENAME, [](nlohmann::json& enemies) {
    for (nlohmann::json& kind : enemies["kinds"]) kind["speed"] = TOP_SPEED;
  });
  change(app::ContentLoader::LEVELS_FILENAME, [](nlohmann::json& levels) {
    for (nlohmann::json& movement : levels["movements"]) {
      for (nlohmann::json& key : movement["speedByLevel"]) key["value"] = TOP_SPEED;
    }
  });
  SceneRun run(true, 7, false, data.Path());
  for (const app::Content::EnemyKind& kind : run.content->enemyKinds) ASSERT_FLOAT_EQ(kind.speed, TOP_SPEED);
  run.Start();
  run.StartRun();
  ASSERT_TRUE(run.FramesUntil(120 * SECOND, [&] { return run.handles.gameManager->CurrentGameplayState() == State::GAMEOVER; }))
      << "enemies stepped through the player";
  EXPECT_EQ(run.journal->hitsTaken, run.content->player.baseHealth - 1);
  EXPECT_EQ(run.journal->deaths, 1);
}

TEST(MainScene, OneShopTapBuysAndEquipsAWeaponModel) {
  SceneRun run(true);
  run.Start();
  const game::WeaponModelData* axe = nullptr;
  for (const auto& category : run.content->catalogue.m_shopData->m_shopCategories) {
    for (const auto& item : category.m_content) {
      // The shop mixes kinds of items, so the cast picks out the weapon models. The test on axe
      // keeps the first priced one in catalogue order, as the loops run on after a match.
      const auto* model = dynamic_cast<const game::WeaponModelData*>(item.get());
      if (model && !model->IsFree() && !axe) axe = model;
    }
  }
  ASSERT_NE(axe, nullptr);
  // Exactly the price is granted, so a balance of 0 afterwards shows that the item was paid for
  // once and in full.
  run.handles.currencyManager->GainHardCurrency(axe->m_price);

  // The button's event is raised directly with the item's id, without a tap on the screen. Buying
  // and equipping happen within this call, since the checks follow without a frame in between.
  game::BuyableObjectButton::OnClicked.Raise(axe->m_uniqueId);
  EXPECT_EQ(run.handles.currencyManager->CurrentHardCurrencyAmount(), 0);
  ASSERT_TRUE(run.handles.weapon->WeaponModel());
  EXPECT_EQ(run.handles.weapon->WeaponModel()->GetName(), axe->m_weaponModelKey) << "bought and equipped by one tap";
  run.Frames(1);
  // The hitbox belongs to the player's object and not to the model, so exchanging the model must
  // leave its parent as it was.
  EXPECT_EQ(run.handles.weapon->Hitbox()->Parent(), &run.handles.player->GetObject());
}

TEST(MainScene, ARunCreatesAndDestroysNothingOnceThePoolsAreFilled) {
  SceneRun run(true);
  run.Start();
  // Taken after Start, because the pools are filled on the first frame and their objects would
  // otherwise count as made by the run.
  const std::uint64_t created = run.scene.ObjectsCreated();
  const std::uint64_t destroyed = run.scene.ObjectsDestroyed();
  std::vector<std::size_t> sizes;
  // One size per pool, in the order of the list, so that the later comparison notices a single
  // pool that grew.
  for (const auto& pool : game::PoolManager::instance->Pools()) sizes.push_back(pool->PooledObjects().size());

  run.StartRun();
  run.PlayTapping(90 * SECOND);
  EXPECT_GE(run.journal->Kills(), 30);
  // With the tapping over, the enemies get through and the player dies. This brings the player's
  // own broken-apart copy into the count as well as those of the enemies.
  ASSERT_TRUE(run.FramesUntil(60 * SECOND, [&] { return run.handles.gameManager->CurrentGameplayState() == State::GAMEOVER; }));
  // Longer than the copies' lifetime of 2 s, so the last of them have gone back before the title
  // screen returns.
  run.Frames(3 * SECOND);  // the broken-apart copies reassemble and return
  game::GeneralEvents::Replay();
  run.Frames(SECOND);

  // Both counters are needed: an object made and destroyed again within the run would leave the
  // number of living objects unchanged.
  EXPECT_EQ(run.scene.ObjectsCreated(), created);
  EXPECT_EQ(run.scene.ObjectsDestroyed(), destroyed);
  std::vector<std::size_t> after;
  for (const auto& pool : game::PoolManager::instance->Pools()) after.push_back(pool->PooledObjects().size());
  EXPECT_EQ(after, sizes) << "no pool had to grow";
}

TEST(MainScene, TheRunGetsHarderWithinTwoMinutes) {
  SceneRun run(true);
  run.Start();
  run.handles.player->DisableCollider();  // untouchable: the run goes on while enemies walk past
  run.StartRun();
  // One flag per pooled enemy, numbered straight through the pools in order. Entries are added as
  // false when an index is first met, so an enemy active at the first look counts as a spawn.
  std::vector<bool> wasActive;
  std::vector<int> spawnedPerWindow(4, 0);  // 30 s windows
  for (int frame = 0; frame < 120 * SECOND; ++frame) {
    run.scene.Frame();
    std::size_t index = 0;
    for (const auto& pool : run.handles.enemyPools) {
      for (const auto& instance : pool->PooledObjects()) {
        if (wasActive.size() <= index) wasActive.push_back(false);
        const bool active = instance->ActiveInHierarchy();
        // Counts the change from inactive to active, so an enemy that walks for many frames is
        // counted once. The division picks the window: frame 5399 gives 2, frame 5400 gives 3, and
        // the last frame, 7199, still gives 3, so the index stays within the four windows.
        if (active && !wasActive[index]) ++spawnedPerWindow[frame / (30 * SECOND)];
        wasActive[index++] = active;
      }
    }
  }
  EXPECT_GE(spawnedPerWindow[0], 3) << "enemies come from the start";
  EXPECT_LE(spawnedPerWindow[0], 20) << "but gently";
  // The last window is seconds 90 to 120. If 5 enemies came in the first half minute, at least 15
  // must come in this one.
  EXPECT_GE(spawnedPerWindow[3], 3 * spawnedPerWindow[0]) << "and three times as many in the second minute's end";
  EXPECT_GE(spawnedPerWindow[2], spawnedPerWindow[1]);
}

TEST(MainScene, TheRoadStaysARingOfPartsAPartApart) {
  SceneRun run(true);
  run.Start();
  run.Frames(30 * SECOND);  // the road runs on the title screen too
  const app::Content::Road& road = run.content->road;
  engine::SceneObject* root = run.scene.Find("Road");
  ASSERT_NE(root, nullptr);
  std::vector<float> z;
  for (engine::SceneObject* part : root->Children()) z.push_back(part->GetTransform().Position().z);
  // Makes sure that the list is not empty before front is read below, provided the content has
  // road parts.
  ASSERT_EQ(z.size(), road.parts.size());
  // Recycling moves parts ahead of others, so the order of the children says nothing about their
  // order along the road. Sorting puts neighbours side by side for the distance check.
  std::sort(z.begin(), z.end());
  for (std::size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], road.partLength, 1e-2f);
  // A part may pass the limit a little before it is moved, so two physics steps of travel are
  // allowed. At a speed of 10 and a step of 0.02 s that would be 0.4.
  EXPECT_GE(z.front(), road.recycleBelowZ - road.speed * engine::Time::PHYSICS_STEP * 2.0f) << "recycled in time";
  // A looser bound than the one above when a part is longer than two steps of travel. A road that
  // simply kept rolling would leave it behind after 30 s.
  EXPECT_GT(z.front(), road.recycleBelowZ - road.partLength) << "recycled at all: 30 s of road have gone by";
}

TEST(MainScene, LimbsMeetOnlyTheGroundAndEachOtherAndTheWeaponSearchesOnlyEnemies) {
  SceneRun run(true);
  // Must be read before Start: the tutorial counts as played in this run, so the trigger and its
  // object are gone afterwards.
  const int tutorialLayer = run.handles.tutorialTrigger->GetObject().Layer();
  run.Start();
  engine::PhysicsWorld& physics = *engine::PhysicsWorld::Of(run.scene);
  const int playerLayer = run.handles.player->GetObject().Layer();
  const int enemyLayer = run.handles.enemyPools[0]->PooledObjects()[0]->Layer();
  const int groundLayer = run.scene.Find("Ground")->Layer();
  int limbLayer = -1;
  for (const auto& pool : game::PoolManager::instance->Pools()) {
    for (const auto& instance : pool->PooledObjects()) {
      // The argument true includes inactive objects, which is needed because the copies wait
      // inactive in their pools. One limb per copy is looked at and the last one found decides, so
      // the test takes it that limbs share a layer.
      if (auto* limb = instance->GetComponentInChildren<game::EnemyMemberPart>(true)) limbLayer = limb->GetObject().Layer();
    }
  }
  // Still -1 if no pool holds a limb; the layer checks below would then be asked about a layer
  // that does not exist.
  ASSERT_GE(limbLayer, 0);
  EXPECT_EQ(run.handles.player->GetObject().Tag(), "Player");
  EXPECT_EQ(run.handles.enemyPools[0]->PooledObjects()[0]->Tag(), "Enemy");

  struct Pair {
    int a;
    int b;
    bool collide;
  };
  // A pair is listed in one order only. The enemy pairs matter most for play: enemies must meet
  // the player and the tutorial trigger, but not one another or the ground, while the limbs rest
  // on the ground and on each other.
  const std::vector<Pair> pairs = {
      {limbLayer, groundLayer, true},   {limbLayer, limbLayer, true},      {limbLayer, enemyLayer, false},
      {limbLayer, playerLayer, false},  {limbLayer, tutorialLayer, false}, {enemyLayer, playerLayer, true},
      {enemyLayer, tutorialLayer, true}, {enemyLayer, enemyLayer, false},  {enemyLayer, groundLayer, false},
      {playerLayer, groundLayer, false}, {tutorialLayer, groundLayer, false},
  };
  for (const Pair& pair : pairs) {
    EXPECT_EQ(physics.LayersCollide(pair.a, pair.b), pair.collide) << "layers " << pair.a << " and " << pair.b;
  }
  // The strike looks for targets through this mask, so a limb or the player in it could be taken
  // for something to hit.
  EXPECT_TRUE(run.handles.weapon->layerMask.Contains(enemyLayer));
  EXPECT_FALSE(run.handles.weapon->layerMask.Contains(limbLayer));
  EXPECT_FALSE(run.handles.weapon->layerMask.Contains(playerLayer));
}

// Every channel of the program, whoever declares it, holds no handler once the scene is gone. The
// components are named beforehand (by address only: they are gone when the check runs), so that a
// handler left behind says whose it is.
TEST(MainScene, TearingTheSceneDownLeavesNoHandlerOnAnyEvent) {
  std::vector<std::pair<const void*, std::string>> components;
  std::size_t channelsHeard = 0;
  {
    SceneRun run(false);
    run.Start();
    run.StartRun();
    run.PlayTapping(20 * SECOND);  // enemies on the road, broken-apart copies flying, the tutorial frozen
    ASSERT_EQ(run.journal->tutorialsFinished, 1);
    ASSERT_EQ(game::Controller::OnTap.ListenerCount(), 1u) << "the player; the tutorial is gone";
    ASSERT_GT(game::Enemy::OnKilledWithPerfect.ListenerCount(), 3u);
    std::vector<const engine::SceneObject*> objects(run.scene.Roots().begin(), run.scene.Roots().end());
    while (!objects.empty()) {
      const engine::SceneObject* object = objects.back();
      objects.pop_back();
      for (const auto& component : object->Components()) {
        const engine::Component& named = *component;
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> type(abi::__cxa_demangle(typeid(named).name(), nullptr, nullptr, &status),
                                                     std::free);
        components.emplace_back(component.get(), object->GetName() + " (" + (type ? type.get() : typeid(named).name()) + ")");
      }
      objects.insert(objects.end(), object->Children().begin(), object->Children().end());
    }
    engine::EventChannel::ForEach([&](const engine::EventChannel& channel) { channelsHeard += channel.HasListeners(); });
  }
  ASSERT_GT(channelsHeard, 50u) << "the scene listens to most of the game's events";
  std::size_t channelsLeft = 0;
  engine::EventChannel::ForEach([&](const engine::EventChannel& channel) {
    if (!channel.HasListeners()) return;
    ++channelsLeft;
    std::string owners;
    for (const auto& [address, name] : components) {
      if (channel.HasListener(address)) owners += " " + name;
    }
    ADD_FAILURE() << channel.ListenerCount() << " handler(s) left on a channel, of:" << owners;
  });
  EXPECT_EQ(channelsLeft, 0u);
  EXPECT_EQ(game::AudioManager::instance, nullptr);
  EXPECT_EQ(game::VibrationManager::instance, nullptr);
  EXPECT_EQ(game::GameManager::instance, nullptr);
  EXPECT_EQ(game::PoolManager::instance, nullptr);
  EXPECT_EQ(game::GameStateManager::instance, nullptr);
}

}  // namespace

namespace {

// Every button shown during a run (with the debug panel's), tapped at its centre while an enemy
// stands in the perfect zone: no strike, so no kill and no miss; a tap on the road then kills it.
TEST(MainScene, ATapOnAnyButtonDuringARunNeverStrikes) {
  SceneRun run(true, 7, true);
  run.Start();
  run.StartRun();
  // An enemy in the perfect zone: a strike now would kill it.
  ASSERT_TRUE(run.FramesUntil(60 * SECOND, [&run] { return run.EnemyInPerfectZone(0.0f); }));
  // The debug window first slides into view, so that its buttons are on the screen too.
  ASSERT_TRUE(run.handles.screens.debugShow);
  run.handles.scriptedInput->Tap(
      run.handles.screens.debugShow->GetComponent<engine::RectTransform>()->ScreenRect().Center());
  run.Frames(3);

  std::vector<engine::Vector2> centres;
  std::vector<engine::Button*> buttons;
  for (engine::SceneObject* root : run.scene.Roots()) {
    std::vector<engine::Button*> found;
    root->GetComponentsInChildren(found);
    buttons.insert(buttons.end(), found.begin(), found.end());
  }
  for (engine::Button* button : buttons) {
    if (!button->IsActiveAndEnabled()) continue;
    const engine::Vector2 centre = button->GetObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
    if (centre.x >= 0.0f && centre.x < 1080.0f && centre.y >= 0.0f && centre.y < 1920.0f) centres.push_back(centre);
  }
  ASSERT_EQ(centres.size(), 3u) << "the debug panel's show button and its two buttons";
  // The window's buttons before the show button, which slides the window out again.
  std::reverse(centres.begin(), centres.end());
  for (const engine::Vector2& centre : centres) {
    run.handles.scriptedInput->Tap(centre);
    run.Frames(3);
    EXPECT_EQ(run.journal->strikes, 0) << "a tap at " << centre.x << "," << centre.y << " struck";
  }
  EXPECT_EQ(run.journal->Kills(), 0);
  EXPECT_EQ(run.journal->misses, 0);

  ASSERT_TRUE(run.FramesUntil(60 * SECOND, [&run] { return run.EnemyInPerfectZone(0.6f); }));
  run.Tap();
  run.Frames(3);
  EXPECT_EQ(run.journal->strikes, 1) << "the same game strikes on a tap on the road";
}

}  // namespace

namespace app {
namespace {

// What the window draws of the authored scene: each enemy kind in its own colour, and the title's
// emblem only on the title screen, out of the way of the enemies during a run.
TEST(MainSceneLooks, EnemiesWearTheirKindsColourAndTheEmblemLeavesTheRoadDuringARun) {
  SceneRun run(true);
  run.Start();
  engine::SceneObject* emblem = nullptr;
  for (engine::SceneObject* object : run.handles.titleScreenObjects->Children()) {
    if (object->GetName() == "TitleEmblem") emblem = object;
  }
  ASSERT_NE(emblem, nullptr) << "authored as shown on the title screen only";
  EXPECT_TRUE(emblem->ActiveInHierarchy());
  run.StartRun();
  run.Frames(10 * SECOND);
  EXPECT_FALSE(emblem->ActiveInHierarchy());

  ASSERT_EQ(run.handles.enemyPools.size(), run.content->enemyKinds.size());
  for (std::size_t kind = 0; kind < run.content->enemyKinds.size(); ++kind) {
    std::vector<engine::MeshRenderer*> renderers;
    for (engine::SceneObject* pooled : run.handles.enemyPools[kind]->GetObject().Children()) {
      pooled->GetComponentsInChildren(renderers, true);
    }
    ASSERT_FALSE(renderers.empty()) << run.content->enemyKinds[kind].name;
    for (const engine::MeshRenderer* renderer : renderers) {
      ASSERT_NE(renderer->DrawnMaterial(), nullptr);
      if (renderer->DrawnMaterial()->GetMainColor() == run.content->models.shadowColor) continue;  // under it
      EXPECT_EQ(renderer->DrawnMaterial()->GetMainColor(), run.content->enemyKinds[kind].color)
          << run.content->enemyKinds[kind].name;
    }
  }
}

}  // namespace
}  // namespace app

namespace {

// The colour the character's cloak is drawn in.
engine::Color CloakColour(const testing_support::SceneRun& run) {
  engine::SceneObject* cloak = nullptr;
  std::vector<engine::SceneObject*> open{&run.handles.player->GetObject()};
  while (!open.empty() && !cloak) {
    engine::SceneObject* object = open.back();
    open.pop_back();
    if (object->GetName() == "Cloak") cloak = object;
    for (engine::SceneObject* child : object->Children()) open.push_back(child);
  }
  EXPECT_NE(cloak, nullptr) << "the character wears a cloak";
  if (!cloak) return {};
  const engine::MeshRenderer* renderer = cloak->Children().front()->GetComponent<engine::MeshRenderer>();
  return renderer->DrawnMaterial()->GetMainColor();
}

TEST(MainSceneLooks, TheCharacterWearsTheCloakEquippedInTheShop) {
  testing_support::SceneRun run(true);
  run.Start();
  const auto& categories = run.content->catalogue.m_shopData->m_shopCategories;
  const auto cloaks = std::find_if(categories.begin(), categories.end(),
                                   [&run](const auto& c) { return c.m_name == run.content->models.cloakCategory; });
  ASSERT_NE(cloaks, categories.end());
  EXPECT_EQ(CloakColour(run), cloaks->m_content.front()->m_mainColor) << "the free cloak of a new save";
  const game::BuyableObjectData& crimson = *cloaks->m_content.at(1);
  run.handles.gameStateManager->UnlockItem(crimson.m_uniqueId);
  run.handles.gameStateManager->EquipItem(crimson.m_uniqueId);
  EXPECT_EQ(CloakColour(run), crimson.m_mainColor);
  run.handles.gameStateManager->EquipItem(categories.front().m_content.front()->m_uniqueId);
  EXPECT_EQ(CloakColour(run), crimson.m_mainColor) << "a weapon is no cloak";
  // What the save says is worn at the next start: the same announcement, from the save.
  run.handles.gameStateManager->EquipItem(cloaks->m_content.front()->m_uniqueId);
  run.handles.gameStateManager->UnlockItem(crimson.m_uniqueId);
  run.handles.gameStateManager->EquipItem(crimson.m_uniqueId);
  run.handles.gameStateManager->EquipItemsFromSave();
  EXPECT_EQ(CloakColour(run), crimson.m_mainColor);
}

}  // namespace

namespace {

TEST(MainSceneLooks, TheTitlesEmblemIsTheEquippedWeaponOnAPedestal) {
  testing_support::SceneRun run(true);
  run.Start();
  const game::WeaponEmblem* emblem = nullptr;
  for (engine::SceneObject* object : run.handles.titleScreenObjects->Children()) {
    if (!emblem) emblem = object->GetComponent<game::WeaponEmblem>();
  }
  ASSERT_NE(emblem, nullptr);
  const auto& weapons = run.content->catalogue.m_shopData->m_shopCategories.front().m_content;
  ASSERT_NE(emblem->Shown(), nullptr) << "the free weapon of a new save";
  std::vector<engine::MeshRenderer*> drawn;
  emblem->Shown()->GetComponentsInChildren(drawn, true);
  EXPECT_EQ(drawn.size(), run.content->models.weapons.front().shapes.size()) << "its shapes";
  const game::BuyableObjectData& axe = *weapons.at(1);
  run.handles.gameStateManager->UnlockItem(axe.m_uniqueId);
  run.handles.gameStateManager->EquipItem(axe.m_uniqueId);
  run.Frames(1);
  ASSERT_NE(emblem->Shown(), nullptr);
  drawn.clear();
  emblem->Shown()->GetComponentsInChildren(drawn, true);
  EXPECT_EQ(drawn.size(), run.content->models.weapons.at(1).shapes.size()) << "the axe's shapes, the branch gone";
  std::size_t held = 0;
  for (engine::SceneObject* child : emblem->m_holder->Children()) held += child->IsDestroyPending() ? 0 : 1;
  EXPECT_EQ(held, 1u);
}

}  // namespace
