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
//  9. The road and the spawning, which hear only the flow; then the level sequence, among the run's
//     objects (GameplayObjects): its keys A and Z work in a run, and at the title screen its level's
//     enemies go with the run. It hears no event and draws nothing at random unless started, so the
//     elapsed-time spawning and every recorded run play as without it.
// 10. The ambience: the zoning manager, then its listeners (fog bank, night sprites, night lights),
//     the decorations and the camera. The zoning manager hears the flow after the spawning does; no
//     order between them matters.
// 11. The services: the advert's screen (on its own canvas, above the screens; it reads the
//     provider and hears nothing), the advert manager (listener of the scene's simulated advert
//     provider) and the support links, which hear the menu's general events.
// 12. The sound: the CrossfadingMusic (it hears the multiplier through the HUD's UIManager relay,
//     a static event, whichever screen carries it) before the AudioManager, so that on the first frame the title
//     track is set and started before the stored mute option is applied (muted: the music output is
//     stopped again at once). The AudioConfig (the sound map) and the VibrationManager hear the game's
//     events last: a sound or a vibration follows what the game did, and changes nothing in it. The
//     footsteps' source is the player's (8.), started on the title screen and stopped at game over.
// 13. The screens (ScreenSet), last: their listeners hear each event once the game has acted on
//     it. A shop tap reaches the CurrencyManager, then the GameStateManager (3, 4), then the shop's
//     buttons, so a button that was just bought shows its check mark within the same tap; the
//     currency counter hears OnCurrencyChanged after the GameStateManager stored the new balance.
//     The title screen, then the shop and upgrade panels (drawn over it), the tutorial overlay, the
//     HUD (drawn over the tutorial's bands), the game-over screen and, with --debug, the debug panel on a canvas of its own.
//     A button's click runs its bound action before its click sound (UIButtonFeedback).
//     The upgrade panel is built shown and hidden on its first frame (StartDisabler after its
//     UpgradeUIBrain), so its parts exist, and follow every purchase, from the first frame on.
// Pooled enemies subscribe when they are spawned, after all of these: on Enemy.OnKilledWithPerfect
// the weapon re-arms and shows its hit effect before the enemy's ScoreValue scores the kill.
#include "app/scene/MainScene.h"

#include <cstddef>
#include <string>
#include <utility>

#include "app/components/AdvertScreen.h"
#include "app/scene/AmbienceBuilder.h"
#include "app/scene/EnemyTemplates.h"
#include "app/scene/Layers.h"
#include "app/screens/FeelBuilder.h"
#include "app/scene/PlayerBuilder.h"
#include "app/scene/RoadBuilder.h"
#include "app/components/SceneAssets.h"
#include "app/screens/ScreenSet.h"
#include "engine/ads/SimulatedAdvertService.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteShapes.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioConfig.h"
#include "game/audio/AudioManager.h"
#include "game/audio/CrossfadingMusic.h"
#include "game/audio/VibrationManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateEnabler.h"
#include "game/core/GeneralEventsSender.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/ControllerManager.h"
#include "game/player/MouseController.h"
#include "game/player/TouchController.h"
#include "game/progression/Catalogue.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/LevelListData.h"
#include "game/world/LevelManager.h"
#include "game/world/TimeElapsedSpawner.h"
#include "engine/ui/UIBuilder.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMultiplierButton.h"
#include "game/services/SupportManager.h"
#include "game/world/TimeElapsedSpawnerManager.h"

namespace app {

namespace {

// Thickness of the tutorial's trigger along the road. Its far face lies on the zones' centre, so the
// first enemy touches it, and freezes, with its front already in the perfect zone.
constexpr float TUTORIAL_TRIGGER_DEPTH = 0.5f;

// A canvas of the flow: a root object with the Canvas, filled in by BuildScreens.
engine::SceneObject& AddCanvas(engine::Scene& scene, const char* name, int sortOrder) {
  return engine::UIBuilder::CreateCanvas(scene, name, sortOrder).GetObject();
}

// The flow, its three canvases (filled in by the screens) and the two groups of world objects
// its GameStateEnabler shows on the title screen and during runs (filled in by the scenery).
game::GameManager& BuildFlow(engine::Scene& scene, SceneHandles& handles) {
  engine::SceneObject& flow = scene.CreateObject("GameFlow");
  auto& manager = flow.AddComponent<game::GameManager>();
  flow.AddComponent<game::GeneralEventsSender>();
  auto& enabler = flow.AddComponent<game::GameStateEnabler>();

  manager.m_mainMenuCanvas = AddCanvas(scene, "MainMenuCanvas", 0);
  manager.m_inGameCanvas = AddCanvas(scene, "InGameCanvas", 0);
  manager.m_gameOverCanvas = AddCanvas(scene, "GameOverCanvas", 1);

  handles.titleScreenObjects = scene.CreateObject("TitleScreenObjects");
  enabler.m_objectsForTitleScreen = {handles.titleScreenObjects};
  handles.gameplayObjects = scene.CreateObject("GameplayObjects");
  enabler.m_objectsForGameplay = {handles.gameplayObjects};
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
  // The first check is due from launch on: a Play pressed at once sends the first enemy at once,
  // rather than on the check 2 s after launch.
  manager.m_timerAtLaunch = game::TimeElapsedSpawnerManager::SPAWNERS_CHECK_REFRESH_RATE;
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

// The level sequence's object stands at the levels' origin; each level is cloned under it.
void BuildLevelSequence(engine::Scene& scene, const Content& content, EnemyTemplates& enemies, SceneAssets& assets,
                        SceneHandles& handles) {
  enemies.AddLevels(assets, content.levels);
  auto& list = assets.AddAsset<game::LevelListData>("Levels");
  for (const engine::Template* level : enemies.Levels()) list.m_levelList.emplace_back(level);
  engine::SceneObject& sequence = scene.CreateObject("LevelSequence", handles.gameplayObjects.Get());
  sequence.GetTransform().SetPosition(content.levels.origin);
  auto& manager = sequence.AddComponent<game::LevelManager>();
  manager.m_levelListData = &list;
  manager.m_levelLoop = content.levels.loop;
  handles.levelManager = manager;
}

// The advert manager and the support links, from the settings.
void BuildServices(engine::Scene& scene, const Content& content, SceneHandles& handles) {
  handles.advertService = &scene.AddSystem<engine::SimulatedAdvertService>();
  AdvertScreen::Build(scene);
  engine::SceneObject& services = scene.CreateObject("Services");
  auto& ads = services.AddComponent<game::AdsManager>();
  ads.m_androidGameId = content.settings.androidGameId;
  ads.m_iosGameId = content.settings.iosGameId;
  ads.m_testMode = content.settings.advertTestMode;
  handles.adsManager = ads;
  auto& support = services.AddComponent<game::SupportManager>();
  support.m_mailSupport = content.settings.supportAddress;
  support.m_eulaLink = content.settings.licenceUrl;
  handles.supportManager = support;
}

// Three outputs: the music on two (the stage tracks play in step, one heard at a time), the effects
// on the third.
void BuildAudio(engine::Scene& scene, const Content& content, SceneHandles& handles) {
  const Content::Sounds& sounds = content.sounds;
  engine::SceneObject& audio = scene.CreateObject("Audio");
  auto& musicOutput = scene.CreateObject("MusicOutput", &audio).AddComponent<engine::AudioSource>();
  musicOutput.SetLoop(true);
  auto& secondStageOutput = scene.CreateObject("SecondStageOutput", &audio).AddComponent<engine::AudioSource>();
  secondStageOutput.SetLoop(true);
  secondStageOutput.SetClip(sounds.secondStageMusic);
  auto& effectsOutput = scene.CreateObject("EffectsOutput", &audio).AddComponent<engine::AudioSource>();
  effectsOutput.SetVolume(sounds.effectsVolume);

  auto& music = audio.AddComponent<game::CrossfadingMusic>();
  music.m_defaultAudioSource = musicOutput;
  music.m_secondaryAudioSource = secondStageOutput;
  music.m_audioVolume = sounds.musicVolume;
  music.m_comboToCrossfade = sounds.crossfadeAtMultiplier;
  music.m_crossfadeSpeed = sounds.crossfadeSpeed;
  music.m_mainMenuMusic = sounds.titleMusic;
  music.m_firstStageMusic = sounds.firstStageMusic;

  auto& manager = audio.AddComponent<game::AudioManager>();
  auto& map = audio.AddComponent<game::AudioConfig>();
  manager.m_musicAudioSource = musicOutput;
  manager.m_sfxAudioSource = effectsOutput;
  manager.m_audioConfig = map;
  map.m_succesfulStrike = sounds.successfulStrike;
  map.m_perfectStrike = sounds.perfectStrike;
  map.m_missedStrike = sounds.missedStrike;
  map.m_playerHit = sounds.playerHit;
  map.m_comboBreak = sounds.comboBreak;
  map.m_upgradeSFX = sounds.upgrade;
  map.m_enemyLightHitList = sounds.enemyLightHits;
  map.m_enemyHeavyHitList = sounds.enemyHeavyHits;
  map.m_buySFX = sounds.buy;
  map.m_clicSFX = sounds.click;
  map.m_cancelSFX = sounds.cancel;
  map.m_panHalfWidth = sounds.panHalfWidth;

  handles.audioManager = manager;
  handles.music = music;
  handles.vibrationManager = audio.AddComponent<game::VibrationManager>();
}

}  // namespace

SceneHandles MainScene::Build(engine::Scene& scene, const Content& content, std::unique_ptr<engine::InputSource> input,
                              const Options& options) {
  SceneHandles handles;
  if (!input) input = std::make_unique<engine::ScriptedInputSource>();
  handles.scriptedInput = dynamic_cast<engine::ScriptedInputSource*>(input.get());
  Layers::Configure(scene.AddSystem<engine::PhysicsWorld>());
  scene.AddSystem<engine::Input>(std::move(input));
  // Headless unless the front end installed a device before building.
  engine::AudioSystem& audio = engine::AudioSystem::Install(scene);
  for (const auto& clip : content.sounds.clips) audio.Preload(*clip);
  scene.AddSystem<engine::UISystem>();
  scene.AddSystem<engine::SpriteShapes>(content.sprites);  // the UI images' pictures, for a drawing front end

  // The recipes first: they make no scene object until something instantiates them.
  SceneAssets& assets = scene.CreateObject("Assets").AddComponent<SceneAssets>();
  EnemyTemplates enemies(assets, content);
  const PlayerBuilder player(assets, content);
  const AmbienceBuilder ambience(assets, content);

  handles.gameManager = BuildFlow(scene, handles);
  BuildEconomy(scene, content, handles);
  BuildProgress(scene, content, handles);
  BuildControllers(scene);
  BuildTutorial(scene, content, handles);
  BuildPools(scene, content, enemies, player, handles);
  player.Build(scene, enemies.PlayerBrokenApart(), handles);
  RoadBuilder::Build(scene, content.road, ambience.RoadMaterials());
  BuildSpawning(scene, content, enemies);
  BuildLevelSequence(scene, content, enemies, assets, handles);
  ambience.Build(scene, handles);
  FeelBuilder::Build(scene, player.ZoneLook(), handles);
  BuildServices(scene, content, handles);
  BuildAudio(scene, content, handles);
  ScreenSet::Build(scene, content.screens, *content.catalogue.m_shopData, *content.catalogue.m_upgradeData,
                   content.road.speed, assets, options.debug, handles);
  return handles;
}

}  // namespace app
