#pragma once
// A small combat scene of real components for the player tests: a physics world, a game state
// manager over a fresh data folder, a pool registry with the hit effect and the broken-apart player,
// the character (trigger collider, TimingPlayer, UpgradableWeaponWithPerfect with its hit-zone
// template and marker) and a journal of what the weapon, the enemies and the player announce. Built
// from the shared CombatParts, with a third range step, an axe to buy and a category of colours.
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameTags.h"
#include "game/player/Controller.h"
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/ShopData.h"
#include "game/progression/WeaponModelData.h"
#include "game/world/Pool.h"
#include "support/CombatParts.h"
#include "support/TempDir.h"
#include "support/NamedClips.h"

namespace game::testing {

using testing_support::ENEMY_LAYER;
using testing_support::RANGE_TRACK_ID;     // steps of value 10, 14, 18
using testing_support::RECOVERY_TRACK_ID;  // steps of value 0.5 s, 0.25 s
using testing_support::HEALTH_UPGRADE_ID;
using testing_support::SWORD_ID;  // free weapon model, sound "sword-sfx"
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
  void EquippedSound(const engine::Ref<const engine::AudioClip>& sfx) {
    Note("OnEquippedWeaponSFX(" + testing_support::ClipName(sfx) + ")");
  }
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
    AddToCatalogue();

    physics.SetLayerCollision(ENEMY_LAYER, ENEMY_LAYER, false);
    stateManager.m_maskSave = false;
  }

  const WeaponUpgradeData* RangeTrack() const { return parts.RangeTrack(); }
  const WeaponUpgradeData* RecoveryTrack() const { return parts.RecoveryTrack(); }

  // An enemy standing on the road at (x, 0.5, z), worth `score` (a perfect kill: twice that).
  engine::SceneObject& AddEnemy(const std::string& name, float z, float x = 0.0f, float score = 1.0f) {
    engine::SceneObject& enemy = scene.CreateObject(name);
    enemy.GetTransform().SetPosition({x, 0.5f, z});
    testing_support::MakeEnemy(enemy, score);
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
  static testing_support::CombatParts::Options Geometry() {
    testing_support::CombatParts::Options options;
    options.rangeSteps.push_back({80, 18.0f});
    return options;
  }

  // Beyond the shared catalogue: a sword with a sound, an axe to buy and a category of colours.
  void AddToCatalogue() {
    parts.sword->m_weaponShopSFX = testing_support::NamedClip("sword-sfx");
    auto axeItem = std::make_unique<WeaponModelData>();
    axeItem->m_uniqueId = AXE_ID;
    axeItem->m_price = 100;
    axeItem->m_weaponModel = &axeModel;
    axeItem->m_weaponShopSFX = testing_support::NamedClip("axe-sfx");
    axe = axeItem.get();
    parts.shop->m_shopCategories[0].m_content.push_back(std::move(axeItem));
    auto redItem = std::make_unique<BuyableObjectData>();
    redItem->m_uniqueId = RED_ID;
    red = redItem.get();
    ShopData::ShopCategory colours;
    colours.m_name = "Colours";
    colours.m_content.push_back(std::move(redItem));
    parts.shop->m_shopCategories.push_back(std::move(colours));
  }

public:
  testing_support::TempDir dataDir;  // first: outlives the scene and its save file
  testing_support::CombatParts parts{Geometry()};
  const WeaponModelData* sword = parts.sword;
  const WeaponModelData* axe = nullptr;
  const BuyableObjectData* red = nullptr;
  engine::Template axeModel{"Axe", [](engine::SceneObject&) {}};

  engine::Scene scene;
  engine::PhysicsWorld& physics = scene.AddSystem<engine::PhysicsWorld>();
  GameStateManager& stateManager = parts.AddGameState(scene, false);
  engine::SceneObject& pools = testing_support::CombatParts::AddPoolRegistry(scene);
  Pool& fxPool = testing_support::CombatParts::AddPool(scene, pools, parts.hitFx, 4, true);
  Pool& brokenPlayerPool = testing_support::CombatParts::AddPool(scene, pools, parts.brokenPlayer, 1, true);
  // Before the character, so that it hears each kill before the weapon re-arms on it.
  CombatJournal& journal = scene.CreateObject("Journal").AddComponent<CombatJournal>();
  testing_support::CombatParts::Character body = parts.AddCharacter(scene);
  engine::SceneObject& character = body.object;
  engine::SceneObject& model = body.model;
  engine::SceneObject& hand = body.hand;
  engine::BoxCollider& playerCollider = body.trigger;
  TimingPlayer& player = body.player;
  UpgradableWeaponWithPerfect& weapon = body.weapon;
};

}  // namespace game::testing
