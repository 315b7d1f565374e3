/*
 * Drives the strike cycle and keeps the weapon's range, recovery time and model in step with the
 * player's progress. A strike request starts ActivateHitBox, which announces and judges the strike
 * through the subclass's overrides, then waits out the recovery; m_canStrike gates new requests
 * meanwhile. Upgrade events reread the stored step, turn it into a stat and, for range, resize the
 * hit box before the query box is copied from it. The hit box must exist before the first frame
 * measures it, so OnCreated makes it.
 */
#include "game/player/UpgradableWeaponBase.h"

#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradeStep.h"
#include "game/progression/GameStateManager.h"

namespace game {

void UpgradableWeaponBase::OnCreated() {
  // Missing data is logged and start-up goes on, so the code that uses these references tests them
  // again.
  if (!m_recoveryUpgradeData) engine::Log::Error("No recovery upgrade data referenced in the inspector !", this);
  if (!m_rangeUpgradeData) engine::Log::Error("No range upgrade data referenced in the inspector !", this);
  if (!m_weaponModelData) engine::Log::Error("No weapon model data referenced in the inspector !", this);
  InitializeHitbox();
  m_canStrike = true;
  if (m_weaponModelData) ChangeWeapon(*m_weaponModelData);
}

void UpgradableWeaponBase::OnFirstFrame() {
  // The order matters: the stored steps give m_range, m_range sizes the hit box, and the query box
  // is measured last.
  RetreiveRangeAndRecoveryValue();
  UpdateVisualHitbox();
  // Without the zone's handler the boxes keep their zero size and position: every strike misses.
  if (GetOverlapBoxSize()) UpdateOverlapBoxPositionAndScale();
}

void UpgradableWeaponBase::ListenToStrikesAndProgress() {
  using Weapon = UpgradableWeaponBase;
  constexpr void (Weapon::*RESET_COOLDOWN)() = &Weapon::ResetCooldown;
  Listen<&Weapon::AttemptKill>(TimingPlayer::OnStrike);
  Listen<RESET_COOLDOWN>(TimingPlayer::OnPlayerHit);
  Listen<&Weapon::Upgrade>(GameStateManager::OnUpgradeIncreased);
  Listen<&Weapon::EquipWeaponModel>(GameStateManager::OnEquippedItem);
}


void UpgradableWeaponBase::InitializeHitbox() {
  if (!m_unitaryHitbox) return;
  const engine::Vector3 position(0.0f, HITBOX_OFFSET, GetTransform().Position().z + m_weaponDistance);
  engine::SceneObject& hitbox =
      GetScene().Instantiate(*m_unitaryHitbox, position, engine::Quaternion::Identity(), &GetObject());
  m_hitbox = hitbox;
  const engine::Vector3 scale = hitbox.GetTransform().LocalScale();
  hitbox.GetTransform().SetLocalScale({scale.x, scale.y, m_range});
}

// Only depth and forward distance change; width, height and the other coordinates stay as they
// are.
void UpgradableWeaponBase::UpdateVisualHitbox() {
  if (!m_hitbox) return;
  engine::Transform& transform = m_hitbox->GetTransform();
  const engine::Vector3 scale = transform.LocalScale();
  transform.SetLocalScale({scale.x, scale.y, m_range});
  const engine::Vector3 position = transform.LocalPosition();
  transform.SetLocalPosition({position.x, position.y, m_weaponDistance});
}

void UpgradableWeaponBase::RetreiveRangeAndRecoveryValue() {
  if (m_recoveryUpgradeData) m_recoveryTimeUpgradeIndex = StoredUpgradeStep(*m_recoveryUpgradeData, this);
  if (m_rangeUpgradeData) m_rangeUpgradeIndex = StoredUpgradeStep(*m_rangeUpgradeData, this);
  UpdateUpgradableStats();
}

void UpgradableWeaponBase::Upgrade(std::int32_t upgradeId) {
  if (m_recoveryUpgradeData && upgradeId == m_recoveryUpgradeData->m_uniqueId) {
    UpgradeRecoveryTime();
  } else if (m_rangeUpgradeData && upgradeId == m_rangeUpgradeData->m_uniqueId) {
    UpgradeRange();
  }
}

// The new time counts from the next recovery wait, because ActivateHitBox reads m_recoveryTime
// when its wait begins.
void UpgradableWeaponBase::UpgradeRecoveryTime() {
  if (!m_recoveryUpgradeData) return;
  m_recoveryTimeUpgradeIndex = StoredUpgradeStep(*m_recoveryUpgradeData, this);
  UpdateUpgradableStats();
}

void UpgradableWeaponBase::UpgradeRange() {
  if (!m_rangeUpgradeData) return;
  m_rangeUpgradeIndex = StoredUpgradeStep(*m_rangeUpgradeData, this);
  UpdateUpgradableStats();
  UpdateVisualHitbox();
  UpdateOverlapBoxPositionAndScale();
}

// Both stats are recomputed from their steps, whichever changed. A stat without upgrade data keeps
// its present value.
void UpgradableWeaponBase::UpdateUpgradableStats() {
  if (m_rangeUpgradeData) m_range = UpgradeValueAt(*m_rangeUpgradeData, m_rangeUpgradeIndex);
  if (m_recoveryUpgradeData) m_recoveryTime = UpgradeValueAt(*m_recoveryUpgradeData, m_recoveryTimeUpgradeIndex);
}

void UpgradableWeaponBase::AttemptKill() {
  if (!m_canStrike) return;
  // A kill during the strike re-arms the weapon while that strike's wait still runs. With a
  // recovery of 1 second and a new strike at 0.4, the old wait would end at 1.0 and re-arm the
  // weapon 0.4 seconds too early.
  if (m_strikeCoroutine) StopRoutine(m_strikeCoroutine);  // cancels a pending recovery wait
  // The first part runs inside StartRoutine, so a kill during it still sees the previous handle
  // (ResetCooldown) and cannot cancel this strike's own wait.
  m_strikeCoroutine = StartRoutine(ActivateHitBox());
}

engine::Routine UpgradableWeaponBase::ActivateHitBox() {
  // Cleared before the events, so a listener that asks for another strike while this one is
  // announced is refused.
  m_canStrike = false;
  RaiseStrikeStarted();
  CheckStrikeValidity();
  co_await engine::WaitForSeconds{m_recoveryTime};
  RaiseRecoveryTimeOver();
  m_canStrike = true;
}

// Reached from a player hit or, through a subclass, from a kill. The stopped routine can no longer
// announce the end of its recovery, so that is done here, even when no recovery was pending.
void UpgradableWeaponBase::ResetCooldown() {
  if (m_strikeCoroutine) StopRoutine(m_strikeCoroutine);
  RaiseRecoveryTimeOver();
  m_canStrike = true;
}

// Takes the full size and halves it for the query: (2, 1, 4) becomes half extents of (1, 0.5, 2).
// The box is always aligned to the world axes. Without a physics world the result is empty, which
// a subclass can treat as a miss.
std::span<engine::Collider* const> UpgradableWeaponBase::QueryZone(const engine::Vector3& centre,
                                                                   const engine::Vector3& fullSize) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  m_objectsInCollider = world ? world->OverlapBox(centre, fullSize * 0.5f, engine::Quaternion::Identity(), layerMask)
                              : std::span<engine::Collider* const>{};
  return m_objectsInCollider;
}

// The null test comes first because typeid reads the object itself. The sound belongs to
// equipping: OnCreated calls ChangeWeapon directly and so stays silent.
void UpgradableWeaponBase::EquipWeaponModel(const BuyableObjectData* weaponModel) {
  // The exact kind: an item of a derived kind is not a weapon model.
  if (!weaponModel || typeid(*weaponModel) != typeid(WeaponModelData)) return;
  const auto& model = static_cast<const WeaponModelData&>(*weaponModel);
  ChangeWeapon(model);
  RaiseEquippedWeaponSFX(model.m_weaponShopSFX);
}

void UpgradableWeaponBase::ChangeWeapon(const WeaponModelData& newWeaponModelData) {
  if (m_weaponModel) GetScene().Destroy(*m_weaponModel);
  // Cleared before the early return, so that model data without a template leaves the hand empty
  // and no reference to the destroyed model.
  m_weaponModel.Reset();
  if (!newWeaponModelData.m_weaponModel) return;
  // Placed by the template's own local position under the hand.
  m_weaponModel = GetScene().Instantiate(*newWeaponModelData.m_weaponModel, m_weaponPosition.Get());
}

}  // namespace game
