#pragma once
// The parts the small combat games of the tests are built from, so that each game states only what
// it does differently: a catalogue (range and recovery tracks, an extra-health upgrade, a free sword
// in a "Weapons" category), the templates (sword model, hit effect, broken-apart player, hit zone,
// an enemy walking down the road) and the pieces of scene (the pool registry and its pools, the
// economy, the touch controls, the character with its TimingPlayer and UpgradableWeaponWithPerfect).
// Each Add… call creates its objects at that point of the scene's order.
//
// Geometry: the character stands at the origin with a 2×2×2 trigger; the hit-zone instance sits 15
// units ahead, its zones of the given full sizes (at range 1) centred there. Enemies are unit boxes on
// ENEMY_LAYER standing on the road (y 0..1); the walking one comes at 10 units a second.
// The templates and the catalogue belong to this object: it outlives the scenes made from it, and
// does not move (the hit-zone template reads the recovery track through it).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/core/GameTags.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/ControllerManager.h"
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"
#include "game/player/MouseController.h"
#include "game/player/TimingPlayer.h"
#include "game/player/TouchController.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/BasicUpgradeData.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/WeaponModelData.h"
#include "game/progression/WeaponUpgradeData.h"
#include "game/world/Enemy.h"
#include "game/world/LinearMovement.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "game/world/PoolableObject.h"

namespace testing_support {

inline constexpr int ENEMY_LAYER = 8;
inline constexpr int RANGE_TRACK_ID = 100;
inline constexpr int RECOVERY_TRACK_ID = 101;
inline constexpr int HEALTH_UPGRADE_ID = 200;
inline constexpr int SWORD_ID = 1;                 // the free weapon model
inline constexpr float WALKING_ENEMY_SCORE = 5.0f;  // a perfect kill: twice that
inline constexpr float WALKING_ENEMY_SPEED = 10.0f;  // world units a second

// A standing enemy: tagged, on ENEMY_LAYER, with its unit box, its Enemy and its score.
inline void MakeEnemy(engine::SceneObject& enemy, float score) {
  enemy.SetTag(game::GameTags::ENEMY_TAG);
  enemy.SetLayer(ENEMY_LAYER);
  enemy.AddComponent<engine::BoxCollider>();
  enemy.AddComponent<game::Enemy>();
  enemy.AddComponent<game::ScoreValue>().m_scoreValue = score;
}

class CombatParts {
public:
  struct Options {
    std::vector<game::WeaponUpgradeData::UpgradeState> rangeSteps{{0, 10.0f}, {50, 14.0f}};
    std::vector<game::WeaponUpgradeData::UpgradeState> recoverySteps{{0, 0.5f}, {40, 0.25f}};
    engine::Vector3 hitZoneSize{4.0f, 2.0f, 1.0f};  // full sizes at range 1, world units
    engine::Vector3 perfectZoneSize{4.0f, 2.0f, 0.4f};
  };

  // What AddCharacter makes, in the order it makes it.
  struct Character {
    engine::SceneObject& object;
    engine::SceneObject& model;  // child of the character; blinked and hidden by the player
    engine::SceneObject& hand;   // child of the model; holds the weapon model
    engine::BoxCollider& trigger;
    game::TimingPlayer& player;
    game::UpgradableWeaponWithPerfect& weapon;
  };

  CombatParts() : CombatParts(Options{}) {}
  explicit CombatParts(const Options& options) : m_hitZoneSize(options.hitZoneSize), m_perfectZoneSize(options.perfectZoneSize) {
    auto range = std::make_unique<game::WeaponUpgradeData>();
    range->m_uniqueId = RANGE_TRACK_ID;
    range->m_name = "Range";
    range->m_upgradeStateList = options.rangeSteps;
    auto recovery = std::make_unique<game::WeaponUpgradeData>();
    recovery->m_uniqueId = RECOVERY_TRACK_ID;
    recovery->m_name = "Recovery";
    recovery->m_upgradeStateList = options.recoverySteps;
    upgrades->m_upgradeDataList.push_back(std::move(range));
    upgrades->m_upgradeDataList.push_back(std::move(recovery));
    auto health = std::make_unique<game::BasicUpgradeData>();
    health->m_uniqueId = HEALTH_UPGRADE_ID;
    upgrades->m_basicUpgradeDataList.push_back(std::move(health));

    auto swordItem = std::make_unique<game::WeaponModelData>();
    swordItem->m_uniqueId = SWORD_ID;
    swordItem->m_weaponModel = &swordModel;
    sword = swordItem.get();
    game::ShopData::ShopCategory weapons;
    weapons.m_name = "Weapons";
    weapons.m_content.push_back(std::move(swordItem));
    shop->m_shopCategories.push_back(std::move(weapons));
  }
  CombatParts(const CombatParts&) = delete;
  CombatParts& operator=(const CombatParts&) = delete;

  game::WeaponUpgradeData* RangeTrack() const { return upgrades->m_upgradeDataList[0].get(); }
  game::WeaponUpgradeData* RecoveryTrack() const { return upgrades->m_upgradeDataList[1].get(); }
  game::BasicUpgradeData* HealthUpgrade() const { return upgrades->m_basicUpgradeDataList[0].get(); }

  // The registry of the pools, with its PoolManager, at `position` (out of the enemies' way).
  static engine::SceneObject& AddPoolRegistry(engine::Scene& scene, const engine::Vector3& position = {}) {
    engine::SceneObject& pools = scene.CreateObject("Pools");
    pools.GetTransform().SetPosition(position);
    pools.AddComponent<game::PoolManager>();
    return pools;
  }
  // A pool of `amount` instances of `prefab`, named after it, under the registry.
  static game::Pool& AddPool(engine::Scene& scene, engine::SceneObject& registry, const engine::Template& prefab,
                             int amount, bool canExpand) {
    game::Pool& pool = scene.CreateObject(prefab.GetName() + "Pool", &registry).AddComponent<game::Pool>();
    pool.m_prefabToPool = &prefab;
    pool.m_amount = amount;
    pool.m_canExpand = canExpand;
    return pool;
  }

  // The balance and the progress over this catalogue; with maskSave off the save file is plain XML.
  game::CurrencyManager& AddCurrency(engine::Scene& scene) const {
    auto& currency = scene.CreateObject("Currency").AddComponent<game::CurrencyManager>();
    currency.m_customizationData = shop.get();
    currency.m_UpgradeData = upgrades.get();
    return currency;
  }
  game::GameStateManager& AddGameState(engine::Scene& scene, bool maskSave) const {
    auto& state = scene.CreateObject("GameState").AddComponent<game::GameStateManager>();
    state.m_shopData = shop.get();
    state.m_upgradeData = upgrades.get();
    state.m_maskSave = maskSave;
    return state;
  }
  static game::ScoreManager& AddScore(engine::Scene& scene, std::vector<game::ScoringTable> rows) {
    auto& score = scene.CreateObject("Score").AddComponent<game::ScoreManager>();
    score.m_scoreTableArray = std::move(rows);
    return score;
  }
  static game::ComboManager& AddCombo(engine::Scene& scene) {
    return scene.CreateObject("Combo").AddComponent<game::ComboManager>();
  }
  // Mouse and touch controllers with the manager that picks one.
  static void AddControls(engine::Scene& scene) {
    engine::SceneObject& controls = scene.CreateObject("Controls");
    controls.AddComponent<game::MouseController>();
    controls.AddComponent<game::TouchController>();
    controls.AddComponent<game::ControllerManager>();
  }

  // The character: its trigger, TimingPlayer (the player's default health) and weapon, wired to
  // this catalogue and these templates, the weapon searching ENEMY_LAYER.
  Character AddCharacter(engine::Scene& scene) const {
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
    player.m_basicHealthUpgradeData = HealthUpgrade();
    auto& weapon = character.AddComponent<game::UpgradableWeaponWithPerfect>();
    weapon.m_recoveryUpgradeData = RecoveryTrack();
    weapon.m_rangeUpgradeData = RangeTrack();
    weapon.m_weaponModelData = sword;
    weapon.m_unitaryHitbox = &hitZone;
    weapon.layerMask = engine::LayerMask::FromLayers({ENEMY_LAYER});
    weapon.m_weaponPosition = hand;
    weapon.m_fxEnemyHitBySlash = &hitFx;
    return {character, model, hand, trigger, player, weapon};
  }

  std::unique_ptr<game::ShopData> shop = std::make_unique<game::ShopData>();
  std::unique_ptr<game::UpgradeData> upgrades = std::make_unique<game::UpgradeData>();
  game::WeaponModelData* sword = nullptr;

  engine::Template swordModel{"Sword", [](engine::SceneObject&) {}};
  engine::Template hitFx{"HitFx", [](engine::SceneObject& root) { root.AddComponent<game::PoolableObject>(); }};
  engine::Template brokenPlayer{"BrokenPlayer", [](engine::SceneObject& root) { root.AddComponent<game::PoolableObject>(); }};
  engine::Template walkingEnemy{"Enemy", [](engine::SceneObject& root) {
                                  MakeEnemy(root, WALKING_ENEMY_SCORE);
                                  root.AddComponent<game::LinearMovement>().m_movementSpeed = WALKING_ENEMY_SPEED;
                                }};
  // The marker with its animator (no states, so the triggers stay pending where tests can read
  // them) and the two size references, unit cubes scaled to the zones.
  engine::Template hitZone{"HitZone", [this](engine::SceneObject& root) {
                             engine::Animator& animator = root.AddComponent<engine::Animator>();
                             auto& handler = root.AddComponent<game::HitZoneWithPerfectFeedbackHandler>();
                             engine::SceneObject& hit = root.GetScene().CreateObject("HitboxSize", &root);
                             hit.GetTransform().SetLocalScale(m_hitZoneSize);
                             engine::SceneObject& perfect = root.GetScene().CreateObject("PerfectSize", &root);
                             perfect.GetTransform().SetLocalScale(m_perfectZoneSize);
                             handler.m_feedbackAnimator = animator;
                             handler.m_recoveryUpgradeData = RecoveryTrack();
                             handler.m_hitboxSizeReference = hit;
                             handler.m_perfectHitboxSizeReference = perfect;
                           }};

private:
  engine::Vector3 m_hitZoneSize;
  engine::Vector3 m_perfectZoneSize;
};

}  // namespace testing_support
