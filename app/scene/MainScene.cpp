// The enable order of the scene, chosen here and nowhere else. At load every component is enabled
// in scene order, the order in which Build adds them, and listeners of one event run in the order
// they were enabled. Build therefore adds, in this order:
//
//  1. SceneAssets: owns the templates and state machines for the scene's whole life; hears nothing.
//  2. The game flow (GameManager, GeneralEventsSender, GameStateEnabler), then the canvases.
//     The GameManager is enabled, so subscribed to GameStateManager.OnGameLoaded, before any first
//     frame, and its own first frame (the title screen) runs before the GameStateManager's, so the
//     saved best score reaches a session that is already on the title screen.
//  3. The economy: CurrencyManager, ComboManager, ScoreManager. The CurrencyManager comes before the
//     GameStateManager, so on a shop tap (BuyableObjectButton.OnClicked) it charges and unlocks the
//     item before the GameStateManager equips it: one tap buys and equips. On the game-over data it
//     also pays the run (the balance is saved) before the best score is saved.
//  4. The GameStateManager (on its own object: a second manager destroys its object).
//  5. The input controllers; they raise taps and hear nothing.
//  6. The TutorialTrigger, before the player: on Controller.OnTap it ends a frozen tutorial and
//     writes "HasPlayedTuto" before TimingPlayer.Strike tests it, so the tap that ends the tutorial
//     also strikes the enemy frozen in the perfect zone.
//  7. The pool registry and its pools, filled on the registry's first frame, before any run.
//  8. The player: TimingPlayer, then its weapon, then the strike animation and effects, which hear
//     the weapon's events.
//  9. The road and the spawning, which hear only the flow.
// Pooled enemies subscribe when they are spawned, after all of these: on Enemy.OnKilledWithPerfect
// the weapon re-arms and shows its hit effect before the enemy's ScoreValue scores the kill.
#include "app/scene/MainScene.h"

#include <cstddef>
#include <string>
#include <utility>

#include "app/scene/EnemyTemplates.h"
#include "app/scene/Layers.h"
#include "app/scene/PlayerBuilder.h"
#include "app/scene/RoadBuilder.h"
#include "app/scene/SceneAssets.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateEnabler.h"
#include "game/core/GeneralEventsSender.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/player/ControllerManager.h"
#include "game/player/MouseController.h"
#include "game/player/TouchController.h"
#include "game/progression/Catalogue.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/TimeElapsedSpawner.h"
#include "game/world/TimeElapsedSpawnerManager.h"

namespace app {

namespace {

// Thickness of the tutorial's trigger along the road. Its far face lies on the zones' centre, so the
// first enemy touches it, and freezes, with its front already in the perfect zone.
constexpr float TUTORIAL_TRIGGER_DEPTH = 0.5f;

// The flow, its three canvases (filled in by the user interface) and the two groups of world objects
// its GameStateEnabler shows on the title screen and during runs (filled in by the scenery).
game::GameManager& BuildFlow(engine::Scene& scene) {
  engine::SceneObject& flow = scene.CreateObject("GameFlow");
  auto& manager = flow.AddComponent<game::GameManager>();
  flow.AddComponent<game::GeneralEventsSender>();
  auto& enabler = flow.AddComponent<game::GameStateEnabler>();

  engine::SceneObject& canvases = scene.CreateObject("Canvases");
  manager.m_mainMenuCanvas = scene.CreateObject("MainMenuCanvas", &canvases);
  manager.m_inGameCanvas = scene.CreateObject("InGameCanvas", &canvases);
  manager.m_gameOverCanvas = scene.CreateObject("GameOverCanvas", &canvases);

  enabler.m_objectsForTitleScreen = {scene.CreateObject("TitleScreenObjects")};
  enabler.m_objectsForGameplay = {scene.CreateObject("GameplayObjects")};
  return manager;
}

void BuildEconomy(engine::Scene& scene, const Content& content, SceneHandles& handles) {
  engine::SceneObject& economy = scene.CreateObject("Economy");
  auto& currency = economy.AddComponent<game::CurrencyManager>();
  currency.m_customizationData = content.catalogue.m_shopData.get();
  currency.m_UpgradeData = content.catalogue.m_upgradeData.get();
  handles.comboManager = economy.AddComponent<game::ComboManager>();
  auto& score = economy.AddComponent<game::ScoreManager>();
  score.m_scoreTableArray = content.scoringTable;
  handles.currencyManager = currency;
  handles.scoreManager = score;
}

void BuildProgress(engine::Scene& scene, const Content& content, SceneHandles& handles) {
  auto& manager = scene.CreateObject("GameStateManager").AddComponent<game::GameStateManager>();
  manager.m_shopData = content.catalogue.m_shopData.get();
  manager.m_upgradeData = content.catalogue.m_upgradeData.get();
  manager.m_maskSave = content.settings.compressedSave;
  handles.gameStateManager = manager;
}

// Both controllers; the manager enables touch controls when created (a scripted tap is a touch).
void BuildControllers(engine::Scene& scene) {
  engine::SceneObject& controllers = scene.CreateObject("Controllers");
  controllers.AddComponent<game::MouseController>();
  controllers.AddComponent<game::TouchController>();
  controllers.AddComponent<game::ControllerManager>();
}

void BuildTutorial(engine::Scene& scene, const Content& content, SceneHandles& handles) {
  engine::SceneObject& tutorial = scene.CreateObject("TutorialTrigger");
  tutorial.SetLayer(Layers::TUTORIAL);
  const engine::Vector3 centre = PlayerBuilder::ZoneCentre(content.weapon);
  tutorial.GetTransform().SetPosition({0.0f, 0.0f, centre.z - TUTORIAL_TRIGGER_DEPTH * 0.5f});
  auto& volume = tutorial.AddComponent<engine::BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize({content.weapon.hitZone.x, content.weapon.hitZone.y, TUTORIAL_TRIGGER_DEPTH});
  volume.SetCenter({0.0f, content.weapon.hitZone.y * 0.5f, 0.0f});
  handles.tutorialTrigger = tutorial.AddComponent<game::TutorialTrigger>();
}

game::Pool& AddPool(engine::Scene& scene, engine::SceneObject& registry, const engine::Template& recipe,
                    std::int32_t amount) {
  auto& pool = scene.CreateObject(recipe.GetName() + "Pool", &registry).AddComponent<game::Pool>();
  pool.m_prefabToPool = &recipe;
  pool.m_amount = amount;
  return pool;
}

// One pool per spawned template. Sized for the busiest authored run, so that a run creates nothing;
// they may still grow rather than drop an enemy.
void BuildPools(engine::Scene& scene, const Content& content, const EnemyTemplates& enemies,
                const PlayerBuilder& player, SceneHandles& handles) {
  engine::SceneObject& registry = scene.CreateObject("Pools");
  registry.AddComponent<game::PoolManager>();
  for (std::size_t kind = 0; kind < enemies.KindCount(); ++kind) {
    const Content::EnemyKind& authored = content.enemyKinds[kind];
    handles.enemyPools.emplace_back(AddPool(scene, registry, enemies.Enemy(kind), authored.poolSize));
    AddPool(scene, registry, enemies.BrokenApart(kind), authored.brokenApartPoolSize);
  }
  AddPool(scene, registry, enemies.PlayerBrokenApart(), content.playerBrokenApart.poolSize);
  AddPool(scene, registry, player.HitEffect(), content.hitEffect.poolSize);
}

// The spawn points face down the road, towards the player.
void BuildSpawning(engine::Scene& scene, const Content& content, const EnemyTemplates& enemies) {
  engine::SceneObject& spawning = scene.CreateObject("Spawning");
  auto& manager = spawning.AddComponent<game::TimeElapsedSpawnerManager>();
  manager.m_minSizeBracket = content.spawning.minBracketSize;
  manager.m_maxSizeBracket = content.spawning.maxBracketSize;
  manager.m_numberOfBracketToCut = content.spawning.bracketsToCut;
  for (const Content::SpawnPoint& point : content.spawning.spawnPoints) {
    engine::SceneObject& object = scene.CreateObject(point.name, &spawning);
    object.GetTransform().SetPositionAndRotation(point.position, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto& spawner = object.AddComponent<game::TimeElapsedSpawner>();
    spawner.m_spawnRateCurve = point.spawnRate;
    spawner.m_TimeBetweenSpawnsCurve = point.timeBetweenSpawns;
    spawner.m_enemyPrefab = &enemies.Enemy(point.enemyKind);
    manager.m_spawnerList.emplace_back(spawner);
  }
}

}  // namespace

SceneHandles MainScene::Build(engine::Scene& scene, const Content& content, std::unique_ptr<engine::InputSource> input) {
  SceneHandles handles;
  if (!input) input = std::make_unique<engine::ScriptedInputSource>();
  handles.scriptedInput = dynamic_cast<engine::ScriptedInputSource*>(input.get());
  Layers::Configure(scene.AddSystem<engine::PhysicsWorld>());
  scene.AddSystem<engine::Input>(std::move(input));

  // The recipes first: they make no scene object until something instantiates them.
  SceneAssets& assets = scene.CreateObject("Assets").AddComponent<SceneAssets>();
  const EnemyTemplates enemies(assets, content);
  const PlayerBuilder player(assets, content);

  handles.gameManager = BuildFlow(scene);
  BuildEconomy(scene, content, handles);
  BuildProgress(scene, content, handles);
  BuildControllers(scene);
  BuildTutorial(scene, content, handles);
  BuildPools(scene, content, enemies, player, handles);
  player.Build(scene, enemies.PlayerBrokenApart(), handles);
  RoadBuilder::Build(scene, content.road);
  BuildSpawning(scene, content, enemies);
  return handles;
}

}  // namespace app
