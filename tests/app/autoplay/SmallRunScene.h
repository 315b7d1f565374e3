#pragma once
// A small game of real components for the autoplay tests, built the way the authored scene is and
// handing out the same SceneHandles: the game flow, the currency and the progress (over a fresh data
// folder), score and combo, pools with a walking enemy kind, touch controls reading the given input,
// the tutorial trigger (heard before the player, so its closing tap also strikes), the character with
// its weapon, and a spawner that sends an enemy down the road at a fixed pace during a run. Built from
// the shared CombatParts, with a shallower hit zone and an extra heart no short run affords.
//
// Geometry: the character stands at the origin; at range step 0 the hit zone spans z 12..18 and the
// perfect zone z 14..16 (x -2..2); the range step 1 stretches both to 14/10 of that. Enemies are unit boxes walking from z 40 towards the player at
// 10 units a second; every fourth one walks beside the road (x 6), where no strike reaches it.
// The tutorial volume stands at z 15: the enemy it freezes is inside the perfect zone.
#include <memory>
#include <string>

#include "app/session/Session.h"
#include "app/components/SceneAssets.h"
#include "app/components/SceneHandles.h"
#include "app/content/ScreenLoader.h"
#include "app/screens/ScreenSet.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralEventsSender.h"
#include "game/core/GameTags.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/PoolManager.h"
#include "support/CombatParts.h"
#include "support/TempDir.h"
#include "support/NamedClips.h"

namespace autoplay_testing {

using testing_support::ENEMY_LAYER;
using testing_support::RANGE_TRACK_ID;     // steps of value 10, 14
using testing_support::RECOVERY_TRACK_ID;  // steps of value 0.5 s, 0.25 s
inline constexpr int RANGE_STEP_PRICE = 50;
inline constexpr int RECOVERY_STEP_PRICE = 40;
inline constexpr int BASE_HEALTH = 2;
inline constexpr int HEALTH_PRICE = 100000;  // the extra heart: never affordable in these short runs
inline constexpr float ENEMY_SCORE = testing_support::WALKING_ENEMY_SCORE;
inline constexpr float SPAWN_INTERVAL = 1.0f;  // seconds of run time between two enemies

// Sends an enemy down the road every SPAWN_INTERVAL seconds of run time while a run is on.
class FixedPaceSpawner : public engine::Component {
public:
  engine::Ref<const engine::Template> enemy;

protected:
  void OnFrame() override {
    const game::GameManager* flow = game::GameManager::instance;
    if (!flow || flow->CurrentGameplayState() != game::GameManager::GameplayState::IN_GAME) {
      m_spawned = 0;
      return;
    }
    while (flow->TimeElapsed() >= SPAWN_INTERVAL * static_cast<float>(m_spawned + 1)) {
      const float x = m_spawned % 4 == 3 ? 6.0f : 0.0f;
      game::PoolManager::instance->SpawnPooledObject(enemy.Get(), {x, 0.5f, 40.0f}, engine::Quaternion::Identity());
      ++m_spawned;
    }
  }

private:
  int m_spawned = 0;
};

class SmallRunScene {
public:
  explicit SmallRunScene(bool tutorialPlayed = true) {
    engine::AppInfo::SetPersistentDataPath(dataDir.Path());
    SetTutorialPlayed(tutorialPlayed);
    parts.HealthUpgrade()->m_price = HEALTH_PRICE;
  }
  ~SmallRunScene() { engine::AppInfo::ResetPersistentDataPath(); }
  SmallRunScene(const SmallRunScene&) = delete;
  SmallRunScene& operator=(const SmallRunScene&) = delete;

  static void SetTutorialPlayed(bool played) {
    if (played) {
      engine::Preferences::Device().SetString(game::GameTags::HAS_PLAYED_TUTO, "1");
    } else {
      engine::Preferences::Device().DeleteKey(game::GameTags::HAS_PLAYED_TUTO);
    }
  }

  app::Session::SceneBuilder Builder() {
    return [this](engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
      return Build(scene, std::move(input));
    };
  }

  app::Session::Outcome Play(const app::Session::Options& options) {
    return app::Session::Run(Builder(), options);
  }

  static app::Session::Options Autoplay(app::BotSkill::Level skill, int runs, float maxSeconds) {
    app::Session::Options options;
    options.mode = app::Session::Mode::AUTOPLAY;
    options.seed = 7;
    options.orders.skill = app::BotSkill::Of(skill);
    options.orders.runs = runs;
    options.orders.maxSeconds = maxSeconds;
    return options;
  }

  static const app::Screens& ShippedScreens() {
    static const app::Screens screens =
        app::ScreenLoader::Load(std::filesystem::path(BLADEWOOD_CONTENT_DIR) / app::ScreenLoader::SCREENS_FILENAME);
    return screens;
  }

  const std::filesystem::path& DataDir() const { return dataDir.Path(); }

  bool sendsEnemies = true;  // false: the road stays empty and no run can end

  app::SceneHandles Build(engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
    using testing_support::CombatParts;
    using testing_support::NamedClip;
    app::SceneHandles handles;
    handles.scriptedInput = dynamic_cast<engine::ScriptedInputSource*>(input.get());
    scene.AddSystem<engine::Input>(std::move(input));
    scene.AddSystem<engine::UISystem>();
    engine::PhysicsWorld& physics = scene.AddSystem<engine::PhysicsWorld>();
    physics.SetLayerCollision(ENEMY_LAYER, ENEMY_LAYER, false);

    auto& assets = scene.CreateObject("Assets").AddComponent<app::SceneAssets>();
    auto& flow = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    flow.GetObject().AddComponent<game::GeneralEventsSender>();
    for (auto* canvas : {&flow.m_mainMenuCanvas, &flow.m_inGameCanvas, &flow.m_gameOverCanvas}) {
      *canvas = engine::UIBuilder::CreateCanvas(scene, "Canvas").GetObject();
    }
    handles.gameManager = flow;
    handles.currencyManager = parts.AddCurrency(scene);
    handles.gameStateManager = parts.AddGameState(scene, false);
    handles.scoreManager = CombatParts::AddScore(scene, {{"x1", 3, 1.0f, NamedClip("x1-sfx")},
                                                         {"x2", 8, 2.0f, NamedClip("x2-sfx")},
                                                         {"x3", 1000, 3.0f, NamedClip("x3-sfx")}});
    handles.comboManager = CombatParts::AddCombo(scene);

    engine::SceneObject& pools = CombatParts::AddPoolRegistry(scene, {0.0f, 0.0f, -150.0f});
    handles.enemyPools.push_back(CombatParts::AddPool(scene, pools, parts.walkingEnemy, 12, false));
    CombatParts::AddPool(scene, pools, parts.hitFx, 4, false);
    CombatParts::AddPool(scene, pools, parts.brokenPlayer, 1, false);
    if (sendsEnemies) scene.CreateObject("Spawner").AddComponent<FixedPaceSpawner>().enemy = &parts.walkingEnemy;
    CombatParts::AddControls(scene);

    // Before the player: the tap that ends the tutorial also strikes.
    engine::SceneObject& tutorial = scene.CreateObject("TutorialZone");
    tutorial.GetTransform().SetPosition({0.0f, 0.5f, 15.0f});
    auto& volume = tutorial.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({6.0f, 2.0f, 0.2f});
    handles.tutorialTrigger = tutorial.AddComponent<game::TutorialTrigger>();

    const CombatParts::Character character = parts.AddCharacter(scene);
    character.player.m_maxHealthPoint = BASE_HEALTH;
    handles.player = character.player;
    handles.weapon = character.weapon;
    // The shipped screens, so the bot taps the same buttons as on the authored scene.
    app::ScreenSet::Build(scene, ShippedScreens(), *parts.shop, *parts.upgrades, 10.0f, assets, false, handles);
    return handles;
  }

private:
  static testing_support::CombatParts::Options Geometry() {
    testing_support::CombatParts::Options options;
    options.rangeSteps = {{0, 10.0f}, {RANGE_STEP_PRICE, 14.0f}};
    options.recoverySteps = {{0, 0.5f}, {RECOVERY_STEP_PRICE, 0.25f}};
    options.hitZoneSize = {4.0f, 2.0f, 0.6f};
    options.perfectZoneSize = {4.0f, 2.0f, 0.2f};
    return options;
  }

  testing_support::TempDir dataDir;
  testing_support::CombatParts parts{Geometry()};
};

}  // namespace autoplay_testing
