#pragma once
// What the two upgradable weapons share: the hit-zone instance in front of the character, the two
// upgrade tracks (range: the zone's depth; recovery: the lock after a missed strike), the model in
// the hand, the strike routine with its re-arming, and the hit effect on a killed enemy. Each weapon
// raises its own event channels and searches its own zones through the hooks below; this base
// raises nothing by itself, and hears what both hear only while a weapon listens for it.
//
// A strike request runs the routine's first part inside the call (start events, zone queries, the
// kills and the strike's class); a kill or a hit on the player re-arms the weapon at once, while a
// missed strike keeps it locked for the recovery time.
#include <cstdint>
#include <span>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/player/HitFx.h"
#include "game/progression/BuyableObjectData.h"
#include "game/progression/WeaponModelData.h"
#include "game/progression/WeaponUpgradeData.h"

namespace game {

class UpgradableWeaponBase : public engine::Component {
public:
  static constexpr float HITBOX_OFFSET = 0.01f;  // world y at which the hit-zone instance is made
  static constexpr float FX_POSITION_OFFESET = game::FX_POSITION_OFFESET;  // hit effect height above a kill

  void AttemptKill();    // a strike request: ignored while locked; cancels a pending recovery wait
  void ResetCooldown();  // the player was hit: cancels the recovery wait and re-arms
  void RetreiveRangeAndRecoveryValue();  // both steps from the game state, then both stats
  void Upgrade(std::int32_t upgradeId);  // a track was raised and saved; other ids are ignored
  void UpgradeRange();                   // re-reads the range step, stretches the zone, re-reads the boxes
  void UpgradeRecoveryTime();            // re-reads the recovery step; only the wait changes
  void UpdateUpgradableStats();          // both stats from the stored steps
  void InitializeHitbox();               // the hit-zone instance, child of the character
  void UpdateVisualHitbox();             // the instance's depth scale = range, its distance ahead
  void ChangeWeapon(const WeaponModelData& newWeaponModelData);  // swaps the model in the hand
  // Any equipped shop item; only an item of exactly the WeaponModelData kind swaps the model and
  // plays its sound. nullptr (an item that left the shop) is ignored.
  void EquipWeaponModel(const BuyableObjectData* weaponModel);

  bool CanStrike() const { return m_canStrike; }
  float Range() const { return m_range; }
  float RecoveryTime() const { return m_recoveryTime; }  // seconds of game time
  int RangeUpgradeIndex() const { return m_rangeUpgradeIndex; }
  int RecoveryTimeUpgradeIndex() const { return m_recoveryTimeUpgradeIndex; }
  const engine::Ref<engine::SceneObject>& Hitbox() const { return m_hitbox; }
  const engine::Ref<engine::SceneObject>& WeaponModel() const { return m_weaponModel; }
  const engine::Vector3& OverlapBoxPosition() const { return m_overlapBoxPosition; }
  const engine::Vector3& OverlapBoxScale() const { return m_overlapBoxScale; }

  // Authored values.
  engine::Ref<const WeaponUpgradeData> m_recoveryUpgradeData;
  engine::Ref<const WeaponUpgradeData> m_rangeUpgradeData;
  engine::Ref<const WeaponModelData> m_weaponModelData;  // the model shown until an equipped one is known
  float m_weaponDistance = 15.0f;                        // world units along z from the character to the zone
  engine::Ref<const engine::Template> m_unitaryHitbox;   // carries the zone's feedback handler
  engine::LayerMask layerMask;                           // layers the zone queries search; empty: every strike misses
  engine::Ref<engine::SceneObject> m_weaponPosition;     // the hand, parent of the model
  engine::Ref<const engine::Template> m_fxEnemyHitBySlash;  // pooled hit effect

protected:
  // Hooks of the concrete weapon.
  virtual void RaiseStrikeStarted() = 0;   // its OnStrike, then its OnStrikeFeedback
  virtual void CheckStrikeValidity() = 0;  // its zone queries, struck events and the strike's class
  virtual void RaiseRecoveryTimeOver() = 0;
  virtual void RaiseEquippedWeaponSFX(const engine::Ref<const engine::AudioClip>& sfx) = 0;
  virtual bool GetOverlapBoxSize() = 0;  // takes the size references from the zone's handler; false without one
  virtual void UpdateOverlapBoxPositionAndScale() = 0;

  void OnCreated() override;
  void OnFirstFrame() override;

  // What both weapons hear while enabled, listened to by each one's OnEnabled beside its own kill
  // events: TimingPlayer.OnStrike and OnPlayerHit, GameStateManager.OnUpgradeIncreased and
  // OnEquippedItem.
  void ListenToStrikesAndProgress();

  // The colliders on layerMask touching the world-aligned box of this centre and full size. Kept in
  // m_objectsInCollider, which is valid until the next query (the physics world reuses the buffer)
  // and is never read across frames.
  std::span<engine::Collider* const> QueryZone(const engine::Vector3& centre, const engine::Vector3& fullSize);

  std::span<engine::Collider* const> m_objectsInCollider;
  engine::Ref<engine::SceneObject> m_hitbox;
  engine::Ref<engine::SceneObject> m_weaponModel;
  engine::Ref<engine::SceneObject> m_hitboxSizeReference;  // whose world box is the hit zone
  engine::Vector3 m_overlapBoxScale;     // full size of the hit zone, world units
  engine::Vector3 m_overlapBoxPosition;  // centre of the hit zone, world

private:
  engine::Routine ActivateHitBox();  // the strike routine

  engine::RoutineHandle m_strikeCoroutine;  // the last strike routine started
  float m_range = 0.0f;                     // depth scale of the hit-zone instance
  float m_recoveryTime = 0.0f;              // seconds of game time a strike waits before re-arming
  std::int32_t m_recoveryTimeUpgradeIndex = 0;
  std::int32_t m_rangeUpgradeIndex = 0;
  bool m_canStrike = false;  // true from creation on, false while a missed strike recovers
};

}  // namespace game
