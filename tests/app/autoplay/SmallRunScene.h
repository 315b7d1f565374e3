#pragma once
// A small game of real components for the autoplay tests, built the way the authored scene is and
// handing out the same SceneHandles: the game flow, the currency and the progress (over a fresh data
// folder), score and combo, pools with a walking enemy kind, touch controls reading the given input,
// the tutorial trigger (heard before the player, so its closing tap also strikes), the character with
// its weapon, and a spawner that sends an enemy down the road at a fixed pace during a run.
//
// Geometry: the character stands at the origin; at range step 0 the hit zone spans z 12..18 and the
// perfect zone z 14..16 (x -2..2); the range step 1 stretches both to 14/10 of that. Enemies are unit boxes walking from z 40 towards the player at
// 10 units a second; every fourth one walks beside the road (x 6), where no strike reaches it.
// The tutorial volume stands at z 15: the enemy it freezes is inside the perfect zone.
#include <memory>
#include <string>

#include "app/autoplay/HeadlessGame.h"
#include "app/scene/SceneHandles.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/ControllerManager.h"
#include "game/player/MouseController.h"
#include "game/player/TimingPlayer.h"
#include "game/player/TouchController.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/WeaponModelData.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/Enemy.h"
#include "game/world/LinearMovement.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/PoolableObject.h"
#include "support/HitZoneRecipe.h"
#include "support/TempDir.h"

namespace autoplay_testing {

inline constexpr int ENEMY_LAYER = 8;
inline constexpr int RANGE_TRACK_ID = 100;     // steps of value 10, 14
inline constexpr int RECOVERY_TRACK_ID = 101;  // steps of value 0.5 s, 0.25 s
inline constexpr int RANGE_STEP_PRICE = 50;
inline constexpr int RECOVERY_STEP_PRICE = 40;
inline constexpr int BASE_HEALTH = 2;
inline constexpr float ENEMY_SCORE = 5.0f;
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
    BuildCatalogue();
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

  app::HeadlessGame::SceneBuilder Builder() {
    return [this](engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
      return Build(scene, std::move(input));
    };
  }

  app::HeadlessGame::Outcome Play(const app::HeadlessGame::Options& options) {
    return app::HeadlessGame::Play(Builder(), options);
  }

  static app::HeadlessGame::Options Autoplay(app::BotSkill::Level skill, int runs, float maxSeconds) {
    app::HeadlessGame::Options options;
    options.mode = app::HeadlessGame::Mode::AUTOPLAY;
    options.seed = 7;
    options.orders.skill = app::BotSkill::Of(skill);
    options.orders.runs = runs;
    options.orders.maxSeconds = maxSeconds;
    return options;
  }

  const std::filesystem::path& DataDir() const { return dataDir.Path(); }

  bool sendsEnemies = true;  // false: the road stays empty and no run can end

  app::SceneHandles Build(engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
    app::SceneHandles handles;
    handles.scriptedInput = dynamic_cast<engine::ScriptedInputSource*>(input.get());
    scene.AddSystem<engine::Input>(std::move(input));
    engine::PhysicsWorld& physics = scene.AddSystem<engine::PhysicsWorld>();
    physics.SetLayerCollision(ENEMY_LAYER, ENEMY_LAYER, false);

    auto& flow = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    for (auto* canvas : {&flow.m_mainMenuCanvas, &flow.m_inGameCanvas, &flow.m_gameOverCanvas}) {
      *canvas = scene.CreateObject("Canvas");
    }
    handles.gameManager = flow;
    auto& currency = scene.CreateObject("Currency").AddComponent<game::CurrencyManager>();
    currency.m_customizationData = shop.get();
    currency.m_UpgradeData = upgrades.get();
    handles.currencyManager = currency;
    auto& state = scene.CreateObject("GameState").AddComponent<game::GameStateManager>();
    state.m_shopData = shop.get();
    state.m_upgradeData = upgrades.get();
    state.m_maskSave = false;
    handles.gameStateManager = state;
    auto& score = scene.CreateObject("Score").AddComponent<game::ScoreManager>();
    score.m_scoreTableArray = {{"x1", 3, 1.0f, "x1-sfx"}, {"x2", 8, 2.0f, "x2-sfx"}, {"x3", 1000, 3.0f, "x3-sfx"}};
    handles.scoreManager = score;
    handles.comboManager = scene.CreateObject("Combo").AddComponent<game::ComboManager>();

    engine::SceneObject& pools = scene.CreateObject("Pools");
    pools.GetTransform().SetPosition({0.0f, 0.0f, -150.0f});
    pools.AddComponent<game::PoolManager>();
    handles.enemyPools.push_back(AddPool(scene, pools, enemy, 12));
    AddPool(scene, pools, hitFx, 4);
    AddPool(scene, pools, brokenPlayer, 1);
    if (sendsEnemies) scene.CreateObject("Spawner").AddComponent<FixedPaceSpawner>().enemy = &enemy;

    engine::SceneObject& controls = scene.CreateObject("Controls");
    controls.AddComponent<game::MouseController>();
    controls.AddComponent<game::TouchController>();
    controls.AddComponent<game::ControllerManager>();

    // Before the player: the tap that ends the tutorial also strikes.
    engine::SceneObject& tutorial = scene.CreateObject("TutorialZone");
    tutorial.GetTransform().SetPosition({0.0f, 0.5f, 15.0f});
    auto& volume = tutorial.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({6.0f, 2.0f, 0.2f});
    handles.tutorialTrigger = tutorial.AddComponent<game::TutorialTrigger>();

    engine::SceneObject& character = scene.CreateObject("Character");
    character.SetTag(game::GameTags::PLAYER_TAG);
    engine::SceneObject& model = scene.CreateObject("Model", &character);
    engine::SceneObject& hand = scene.CreateObject("Hand", &model);
    auto& trigger = character.AddComponent<engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({2.0f, 2.0f, 2.0f});
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
    auto& player = character.AddComponent<game::TimingPlayer>();
    player.m_playerModel = model;
    player.m_playerDismemberPrefab = &brokenPlayer;
    player.m_maxHealthPoint = BASE_HEALTH;
    player.m_basicHealthUpgradeData = upgrades->m_basicUpgradeDataList[0].get();
    handles.player = player;
    auto& weapon = character.AddComponent<game::UpgradableWeaponWithPerfect>();
    weapon.m_rangeUpgradeData = upgrades->m_upgradeDataList[0].get();
    weapon.m_recoveryUpgradeData = upgrades->m_upgradeDataList[1].get();
    weapon.m_weaponModelData = sword;
    weapon.m_unitaryHitbox = &hitZone;
    weapon.layerMask = engine::LayerMask::FromLayers({ENEMY_LAYER});
    weapon.m_weaponPosition = hand;
    weapon.m_fxEnemyHitBySlash = &hitFx;
    handles.weapon = weapon;
    return handles;
  }

private:
  engine::Ref<game::Pool> AddPool(engine::Scene& scene, engine::SceneObject& registry, const engine::Template& prefab,
                                  int amount) {
    game::Pool& pool = scene.CreateObject(prefab.GetName() + "Pool", &registry).AddComponent<game::Pool>();
    pool.m_prefabToPool = &prefab;
    pool.m_amount = amount;
    pool.m_canExpand = false;
    return pool;
  }

  void BuildCatalogue() {
    auto range = std::make_unique<game::WeaponUpgradeData>();
    range->m_uniqueId = RANGE_TRACK_ID;
    range->m_upgradeStateList = {{0, 10.0f}, {RANGE_STEP_PRICE, 14.0f}};
    auto recovery = std::make_unique<game::WeaponUpgradeData>();
    recovery->m_uniqueId = RECOVERY_TRACK_ID;
    recovery->m_upgradeStateList = {{0, 0.5f}, {RECOVERY_STEP_PRICE, 0.25f}};
    upgrades->m_upgradeDataList.push_back(std::move(range));
    upgrades->m_upgradeDataList.push_back(std::move(recovery));
    auto health = std::make_unique<game::BasicUpgradeData>();
    health->m_uniqueId = 200;
    upgrades->m_basicUpgradeDataList.push_back(std::move(health));
    auto swordItem = std::make_unique<game::WeaponModelData>();
    swordItem->m_uniqueId = 1;
    swordItem->m_weaponModel = &swordModel;
    sword = swordItem.get();
    game::ShopData::ShopCategory weapons;
    weapons.m_name = "Weapons";
    weapons.m_content.push_back(std::move(swordItem));
    shop->m_shopCategories.push_back(std::move(weapons));
  }

  testing_support::TempDir dataDir;
  std::unique_ptr<game::ShopData> shop = std::make_unique<game::ShopData>();
  std::unique_ptr<game::UpgradeData> upgrades = std::make_unique<game::UpgradeData>();
  const game::WeaponModelData* sword = nullptr;
  engine::Template swordModel{"Sword", [](engine::SceneObject&) {}};
  engine::Template hitFx{"HitFx", [](engine::SceneObject& root) { root.AddComponent<game::PoolableObject>(); }};
  engine::Template brokenPlayer{"BrokenPlayer",
                                [](engine::SceneObject& root) { root.AddComponent<game::PoolableObject>(); }};
  engine::Template enemy{"Enemy", [](engine::SceneObject& root) {
                           root.SetTag(game::GameTags::ENEMY_TAG);
                           root.SetLayer(ENEMY_LAYER);
                           root.AddComponent<engine::BoxCollider>();
                           root.AddComponent<game::Enemy>();
                           root.AddComponent<game::ScoreValue>().m_scoreValue = ENEMY_SCORE;
                           root.AddComponent<game::LinearMovement>().m_movementSpeed = 10.0f;
                         }};
  engine::Template hitZone{"HitZone", [this](engine::SceneObject& root) {
    testing_support::BuildHitZone(root, upgrades->m_upgradeDataList[1].get(), {4.0f, 2.0f, 0.6f}, {4.0f, 2.0f, 0.2f});
  }};
};

}  // namespace autoplay_testing
