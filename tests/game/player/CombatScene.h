#pragma once
// A small combat scene of real components for the player tests: a physics world, a game state
// manager over a fresh data folder, a pool registry with the hit effect and the broken-apart player,
// the character (trigger collider, TimingPlayer, UpgradableWeaponWithPerfect with its hit-zone
// template and marker) and a journal of what the weapon, the enemies and the player announce.
//
// Geometry: the character stands at the origin; the hit-zone instance sits 15 units ahead. At range
// step 0 (value 10) the hit zone spans z 10..20 and the perfect zone z 13..17 (both x -2..2, y about
// -1..1). Enemies are unit boxes on ENEMY_LAYER standing on the road (y 0..1).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameTags.h"
#include "game/economy/ScoreValue.h"
#include "game/player/Controller.h"
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/WeaponModelData.h"
#include "game/world/Enemy.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/PoolableObject.h"
#include "support/HitZoneRecipe.h"
#include "support/TempDir.h"

namespace game::testing {

inline constexpr int ENEMY_LAYER = 8;
inline constexpr int RANGE_TRACK_ID = 100;     // steps of value 10, 14, 18
inline constexpr int RECOVERY_TRACK_ID = 101;  // steps of value 0.5 s, 0.25 s
inline constexpr int HEALTH_UPGRADE_ID = 200;
inline constexpr int SWORD_ID = 1;  // free weapon model
inline constexpr int AXE_ID = 2;    // weapon model, sound "axe-sfx"
inline constexpr int RED_ID = 10;   // free colour item

// Writes what it hears as "Event(arguments)" in order. With `marker` set, the entries of the events
// the hit-zone marker hears end with the marker's pending triggers, e.g. "OnMissedStrikeFeedback [Recovery]".
class CombatJournal : public engine::Component {
public:
  std::vector<std::string> entries;
  engine::Ref<engine::Animator> marker;

  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(entries);
    return taken;
  }

protected:
  void OnEnabled() override {
    using W = UpgradableWeaponWithPerfect;
    using J = CombatJournal;
    W::OnStrike.Subscribe<&J::Strike>(this);
    W::OnStrikeFeedback.Subscribe<&J::StrikeFeedback>(this);
    W::OnSuccessfulStrike.Subscribe<&J::Successful>(this);
    W::OnSuccessfulStrikeFeedback.Subscribe<&J::SuccessfulFeedback>(this);
    W::OnPerfectStrike.Subscribe<&J::Perfect>(this);
    W::OnPerfectStrikeFeedback.Subscribe<&J::PerfectFeedback>(this);
    W::OnMissedStrike.Subscribe<&J::Missed>(this);
    W::OnMissedStrikeFeedback.Subscribe<&J::MissedFeedback>(this);
    W::OnRecoveryTimeOver.Subscribe<&J::RecoveryOver>(this);
    W::OnEnemyStruck.Subscribe<&J::Struck>(this);
    W::OnEquippedWeaponSFX.Subscribe<&J::EquippedSound>(this);
    Enemy::OnKilledWithPerfect.Subscribe<&J::Killed>(this);
    TimingPlayer::OnPlayerHit.Subscribe<&J::PlayerHit>(this);
    TimingPlayer::OnPlayerKilled.Subscribe<&J::PlayerKilled>(this);
    TimingPlayer::OnBroadcastedPlayerCurrentHealth.Subscribe<&J::Health>(this);
  }
  void OnDisabled() override {
    using W = UpgradableWeaponWithPerfect;
    using J = CombatJournal;
    W::OnStrike.Unsubscribe<&J::Strike>(this);
    W::OnStrikeFeedback.Unsubscribe<&J::StrikeFeedback>(this);
    W::OnSuccessfulStrike.Unsubscribe<&J::Successful>(this);
    W::OnSuccessfulStrikeFeedback.Unsubscribe<&J::SuccessfulFeedback>(this);
    W::OnPerfectStrike.Unsubscribe<&J::Perfect>(this);
    W::OnPerfectStrikeFeedback.Unsubscribe<&J::PerfectFeedback>(this);
    W::OnMissedStrike.Unsubscribe<&J::Missed>(this);
    W::OnMissedStrikeFeedback.Unsubscribe<&J::MissedFeedback>(this);
    W::OnRecoveryTimeOver.Unsubscribe<&J::RecoveryOver>(this);
    W::OnEnemyStruck.Unsubscribe<&J::Struck>(this);
    W::OnEquippedWeaponSFX.Unsubscribe<&J::EquippedSound>(this);
    Enemy::OnKilledWithPerfect.Unsubscribe<&J::Killed>(this);
    TimingPlayer::OnPlayerHit.Unsubscribe<&J::PlayerHit>(this);
    TimingPlayer::OnPlayerKilled.Unsubscribe<&J::PlayerKilled>(this);
    TimingPlayer::OnBroadcastedPlayerCurrentHealth.Unsubscribe<&J::Health>(this);
  }

private:
  void Note(std::string entry) { entries.push_back(std::move(entry)); }
  void NoteWithMarker(std::string entry) {
    if (marker) {
      entry += " [";
      bool first = true;
      for (const char* trigger : {GameTags::ANIMATION_HITZONE_FEEDBACK_ATTACK, GameTags::ANIMATION_HITZONE_FEEDBACK_RECOVERY,
                                  GameTags::ANIMATION_HITZONE_FEEDBACK_IDLE}) {
        if (!marker->IsTriggerSet(trigger)) continue;
        entry += (first ? "" : " ") + std::string(trigger);
        first = false;
      }
      entry += "]";
    }
    Note(std::move(entry));
  }
  static std::string Flag(bool value) { return value ? "true" : "false"; }

  void Strike() { Note("OnStrike"); }
  void StrikeFeedback() { Note("OnStrikeFeedback"); }
  void Successful() { Note("OnSuccessfulStrike"); }
  void SuccessfulFeedback() { NoteWithMarker("OnSuccessfulStrikeFeedback"); }
  void Perfect() { Note("OnPerfectStrike"); }
  void PerfectFeedback() { NoteWithMarker("OnPerfectStrikeFeedback"); }
  void Missed() { Note("OnMissedStrike"); }
  void MissedFeedback() { NoteWithMarker("OnMissedStrikeFeedback"); }
  void RecoveryOver() { NoteWithMarker("OnRecoveryTimeOver"); }
  void Struck(engine::SceneObject& object, bool perfect) { Note("OnEnemyStruck(" + object.GetName() + ", " + Flag(perfect) + ")"); }
  void EquippedSound(const std::string& key) { Note("OnEquippedWeaponSFX(" + key + ")"); }
  void Killed(engine::SceneObject& enemy, bool perfect) {
    Note("OnKilledWithPerfect(" + enemy.GetName() + ", " + Flag(perfect) + ")");
  }
  void PlayerHit() { NoteWithMarker("OnPlayerHit"); }
  void PlayerKilled() { Note("OnPlayerKilled"); }
  void Health(std::int32_t health) { Note("OnBroadcastedPlayerCurrentHealth(" + std::to_string(health) + ")"); }
};

class CombatScene {
public:
  // Set before Start.
  bool tutorialPlayed = true;

  CombatScene() {
    engine::AppInfo::SetPersistentDataPath(dataDir.Path());
    BuildCatalogue();

    physics.SetLayerCollision(ENEMY_LAYER, ENEMY_LAYER, false);
    stateManager.m_shopData = shop.get();
    stateManager.m_upgradeData = upgrades.get();
    stateManager.m_maskSave = false;

    fxPool.m_prefabToPool = &hitFx;
    fxPool.m_amount = 4;
    brokenPlayerPool.m_prefabToPool = &brokenPlayer;
    brokenPlayerPool.m_amount = 1;

    character.SetTag(GameTags::PLAYER_TAG);
    playerCollider.SetTrigger(true);
    playerCollider.SetSize({2.0f, 2.0f, 2.0f});
    playerCollider.SetCenter({0.0f, 1.0f, 0.0f});
    player.m_playerModel = model;
    player.m_playerDismemberPrefab = &brokenPlayer;
    player.m_basicHealthUpgradeData = upgrades->m_basicUpgradeDataList[0].get();

    weapon.m_recoveryUpgradeData = RecoveryTrack();
    weapon.m_rangeUpgradeData = RangeTrack();
    weapon.m_weaponModelData = sword;
    weapon.m_unitaryHitbox = &hitZone;
    weapon.layerMask = engine::LayerMask::FromLayers({ENEMY_LAYER});
    weapon.m_weaponPosition = hand;
    weapon.m_fxEnemyHitBySlash = &hitFx;
  }

  const WeaponUpgradeData* RangeTrack() const { return upgrades->m_upgradeDataList[0].get(); }
  const WeaponUpgradeData* RecoveryTrack() const { return upgrades->m_upgradeDataList[1].get(); }

  // An enemy standing on the road at (x, 0.5, z), worth `score` (a perfect kill: twice that).
  engine::SceneObject& AddEnemy(const std::string& name, float z, float x = 0.0f, float score = 1.0f) {
    engine::SceneObject& enemy = scene.CreateObject(name);
    enemy.SetTag(GameTags::ENEMY_TAG);
    enemy.SetLayer(ENEMY_LAYER);
    enemy.GetTransform().SetPosition({x, 0.5f, z});
    enemy.AddComponent<engine::BoxCollider>();
    enemy.AddComponent<Enemy>();
    enemy.AddComponent<ScoreValue>().m_scoreValue = score;
    return enemy;
  }

  // Loads the scene: every creation and enabling; the first frames follow with the first Frame.
  void Load() {
    if (tutorialPlayed) {
      engine::Preferences::Device().SetString(GameTags::HAS_PLAYED_TUTO, "1");
    } else {
      engine::Preferences::Device().DeleteKey(GameTags::HAS_PLAYED_TUTO);
    }
    scene.Load();
  }
  // Loads the scene and plays its first frame, then forgets what the start-up announced.
  void Start() {
    Load();
    scene.Frame();
    journal.entries.clear();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
  // The weapon's strike request, as the player raises it.
  static void StrikeRequest() { TimingPlayer::OnStrike.Raise(); }
  // A tap, as the input controller raises it.
  static void Tap() { Controller::OnTap.Raise(engine::Vector3{540.0f, 960.0f, 0.0f}); }

  engine::SceneObject& MarkerObject() const { return *weapon.Hitbox(); }
  engine::Animator& Marker() const { return *MarkerObject().GetComponent<engine::Animator>(); }
  HitZoneWithPerfectFeedbackHandler& MarkerHandler() const {
    return *MarkerObject().GetComponent<HitZoneWithPerfectFeedbackHandler>();
  }
  int FxInUse() const {
    int count = 0;
    for (const auto& fx : fxPool.PooledObjects()) count += fx->ActiveSelf() ? 1 : 0;
    return count;
  }

private:
  void BuildCatalogue() {
    auto range = std::make_unique<WeaponUpgradeData>();
    range->m_uniqueId = RANGE_TRACK_ID;
    range->m_upgradeStateList = {{0, 10.0f}, {50, 14.0f}, {80, 18.0f}};
    auto recovery = std::make_unique<WeaponUpgradeData>();
    recovery->m_uniqueId = RECOVERY_TRACK_ID;
    recovery->m_upgradeStateList = {{0, 0.5f}, {40, 0.25f}};
    upgrades->m_upgradeDataList.push_back(std::move(range));
    upgrades->m_upgradeDataList.push_back(std::move(recovery));
    auto health = std::make_unique<BasicUpgradeData>();
    health->m_uniqueId = HEALTH_UPGRADE_ID;
    upgrades->m_basicUpgradeDataList.push_back(std::move(health));

    auto swordItem = std::make_unique<WeaponModelData>();
    swordItem->m_uniqueId = SWORD_ID;
    swordItem->m_weaponModel = &swordModel;
    swordItem->m_weaponShopSFXKey = "sword-sfx";
    sword = swordItem.get();
    auto axeItem = std::make_unique<WeaponModelData>();
    axeItem->m_uniqueId = AXE_ID;
    axeItem->m_price = 100;
    axeItem->m_weaponModel = &axeModel;
    axeItem->m_weaponShopSFXKey = "axe-sfx";
    axe = axeItem.get();
    ShopData::ShopCategory weapons;
    weapons.m_name = "Weapons";
    weapons.m_content.push_back(std::move(swordItem));
    weapons.m_content.push_back(std::move(axeItem));
    auto redItem = std::make_unique<BuyableObjectData>();
    redItem->m_uniqueId = RED_ID;
    red = redItem.get();
    ShopData::ShopCategory colours;
    colours.m_name = "Colours";
    colours.m_content.push_back(std::move(redItem));
    shop->m_shopCategories.push_back(std::move(weapons));
    shop->m_shopCategories.push_back(std::move(colours));
  }

  // The hit-zone template: a marker with its animator (no states: triggers stay pending, so tests
  // can read them) and the two size references, as unit cubes scaled to the zones.
  void BuildHitZone(engine::SceneObject& root) {
    testing_support::BuildHitZone(root, RecoveryTrack(), {4.0f, 2.0f, 1.0f}, {4.0f, 2.0f, 0.4f});
  }

public:
  testing_support::TempDir dataDir;  // first: outlives the scene and its save file
  std::unique_ptr<ShopData> shop = std::make_unique<ShopData>();
  std::unique_ptr<UpgradeData> upgrades = std::make_unique<UpgradeData>();
  const WeaponModelData* sword = nullptr;
  const WeaponModelData* axe = nullptr;
  const BuyableObjectData* red = nullptr;

  engine::Template swordModel{"Sword", [](engine::SceneObject&) {}};
  engine::Template axeModel{"Axe", [](engine::SceneObject&) {}};
  engine::Template hitFx{"HitFx", [](engine::SceneObject& root) { root.AddComponent<PoolableObject>(); }};
  engine::Template brokenPlayer{"BrokenPlayer", [](engine::SceneObject& root) { root.AddComponent<PoolableObject>(); }};
  engine::Template hitZone{"HitZone", [this](engine::SceneObject& root) { BuildHitZone(root); }};

  engine::Scene scene;
  engine::PhysicsWorld& physics = scene.AddSystem<engine::PhysicsWorld>();
  GameStateManager& stateManager = scene.CreateObject("GameState").AddComponent<GameStateManager>();
  engine::SceneObject& pools = scene.CreateObject("Pools");
  PoolManager& poolManager = pools.AddComponent<PoolManager>();
  Pool& fxPool = scene.CreateObject("HitFxPool", &pools).AddComponent<Pool>();
  Pool& brokenPlayerPool = scene.CreateObject("BrokenPlayerPool", &pools).AddComponent<Pool>();
  // Before the character, so that it hears each kill before the weapon re-arms on it.
  CombatJournal& journal = scene.CreateObject("Journal").AddComponent<CombatJournal>();
  engine::SceneObject& character = scene.CreateObject("Character");
  engine::SceneObject& model = scene.CreateObject("Model", &character);
  engine::SceneObject& hand = scene.CreateObject("Hand", &model);
  engine::BoxCollider& playerCollider = character.AddComponent<engine::BoxCollider>();
  TimingPlayer& player = character.AddComponent<TimingPlayer>();
  UpgradableWeaponWithPerfect& weapon = character.AddComponent<UpgradableWeaponWithPerfect>();
};

}  // namespace game::testing
