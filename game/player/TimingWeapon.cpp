/*
 * Runs each strike as one coroutine: a request from TimingPlayer::OnStrike goes through the set-up
 * wait, the announcement, the box query, the open collider and the recovery wait. m_canStrike is
 * cleared at the start, and requests are dropped until it is set again. Timings, model and weapon
 * type come from m_simpleTimingWeaponData, which ChangeWeapon may swap between those steps.
 * Enemy::OnKilled cuts a strike short through a second coroutine that takes over its clean-up.
 */
#include "game/player/TimingWeapon.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/player/HitFx.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponBase.h"
#include "game/world/Enemy.h"

namespace game {

void TimingWeapon::OnEnabled() {
  Listen<&TimingWeapon::AttemptKill>(TimingPlayer::OnStrike);
  Listen<&TimingWeapon::ResetCooldown>(Enemy::OnKilled);
  Listen<&TimingWeapon::ShowEnemyFx>(Enemy::OnKilled);
}

void TimingWeapon::OnCreated() {
  if (m_unitaryHitbox && m_simpleTimingWeaponData) {
    const engine::Vector3 position(0.0f, UpgradableWeaponBase::HITBOX_OFFSET,
                                   GetTransform().Position().z + m_simpleTimingWeaponData->m_weaponDistance);
    engine::SceneObject& hitbox =
        GetScene().Instantiate(*m_unitaryHitbox, position, engine::Quaternion::Identity(), &GetObject());
    m_hitbox = hitbox;
    const engine::Vector3 scale = hitbox.GetTransform().LocalScale();
    hitbox.GetTransform().SetLocalScale({scale.x, scale.y, m_simpleTimingWeaponData->m_depthScale});
    m_hitboxCollider = hitbox.GetComponent<engine::BoxCollider>();
    // The template's collider may come enabled, so it is shut here until a strike opens it.
    SetHitboxOpen(false);
  }
  m_canStrike = true;
  MakeWeaponModel();
}

void TimingWeapon::OnFirstFrame() {
  if (m_simpleTimingWeaponData) OnAssignAnimator.Raise(m_simpleTimingWeaponData.Get());
}

void TimingWeapon::AttemptKill() {
  if (m_canStrike) m_strikeCoroutine = StartRoutine(StrikeRoutine());
}

// With a set-up of 0.2, the default open time of 0.1 and a recovery of 0.5, the weapon accepts
// requests again about 0.8 seconds after this one. Without data both of the data's waits are 0 and
// the feedback events carry null.
engine::Routine TimingWeapon::StrikeRoutine() {
  m_canStrike = false;
  co_await engine::WaitForSeconds{m_simpleTimingWeaponData ? m_simpleTimingWeaponData->m_setUpTime : 0.0f};
  OnStrike.Raise();
  OnStrikeFeedback.Raise(m_simpleTimingWeaponData.Get());
  // The query needs just the hit box's transform and the collider's size, so it runs before the
  // collider opens. Its result picks the events and does not decide whether the box opens.
  CheckStrikeValidity();
  SetHitboxOpen(true);
  co_await engine::WaitForSeconds{m_hitboxEnabledTime};
  SetHitboxOpen(false);
  // The data may have been swapped during the waits: read it now.
  co_await engine::WaitForSeconds{m_simpleTimingWeaponData ? m_simpleTimingWeaponData->m_recoveryTime : 0.0f};
  m_canStrike = true;
}

void TimingWeapon::CheckStrikeValidity() {
  bool found = false;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  // Without a physics world, a hit box or its collider the strike counts as missed. Unrotated, a
  // world scale of (2, 1, 3) and a collider size of (1, 1, 1) give half extents of (1, 0.5, 1.5).
  if (world && m_hitbox && m_hitboxCollider) {
    const engine::Transform& transform = m_hitbox->GetTransform();
    // The instance's rotation and world scale applied to half the collider's size.
    const engine::Vector3 halfSize =
        transform.Rotation() * engine::Vector3::Scale(transform.LossyScale(), m_hitboxCollider->Size() * 0.5f);
    found = !world->OverlapBox(transform.Position(), halfSize, engine::Quaternion::Identity(), layerMask).empty();
  }
  if (found) {
    OnSuccessfulStrike.Raise();
    OnSuccessfulStrikeFeedback.Raise(m_simpleTimingWeaponData.Get());
  } else {
    OnMissedStrike.Raise();
    OnMissedStrikeFeedback.Raise(m_simpleTimingWeaponData.Get());
  }
}

void TimingWeapon::ResetCooldown(engine::SceneObject& /*enemy*/) { StartRoutine(ResetCooldownRoutine()); }

// A stopped strike never reaches its own closing and re-arming lines, so this routine does both,
// after giving the box m_hitboxEnabledTime more. With no strike started yet it re-arms at once.
engine::Routine TimingWeapon::ResetCooldownRoutine() {
  if (m_strikeCoroutine) {
    StopRoutine(m_strikeCoroutine);
    co_await engine::WaitForSeconds{m_hitboxEnabledTime};
    SetHitboxOpen(false);
  }
  m_canStrike = true;
}

void TimingWeapon::ShowEnemyFx(engine::SceneObject& enemy) {
  if (!m_simpleTimingWeaponData) return;
  const engine::Template* fx = nullptr;
  switch (m_simpleTimingWeaponData->m_weaponType) {
    case SimpleTimingWeaponData::WeaponType::SHARP_WEAPON: fx = m_fxEnemyHitBySlash.Get(); break;
    case SimpleTimingWeaponData::WeaponType::BLUNT_WEAPON: fx = m_fxEnemyHitByMass.Get(); break;
    case SimpleTimingWeaponData::WeaponType::GUN_WEAPON: fx = m_fxEnemyHitByGun.Get(); break;
  }
  SpawnEnemyHitFx(fx, enemy, GetRandom());
}

// A strike under way goes on and takes its remaining values from the new data. The hit box keeps
// the distance and depth it got at creation.
void TimingWeapon::ChangeWeapon(const engine::Ref<const SimpleTimingWeaponData>& newTimingWeaponData) {
  m_simpleTimingWeaponData = newTimingWeaponData;
  if (m_weaponModel) GetScene().Destroy(*m_weaponModel);
  MakeWeaponModel();
}

void TimingWeapon::SetHitboxOpen(bool open) {
  if (m_hitboxCollider) m_hitboxCollider->SetEnabled(open);
}

void TimingWeapon::MakeWeaponModel() {
  // Cleared first, so that data without a model leaves an empty reference and not one to the
  // object ChangeWeapon destroyed.
  m_weaponModel.Reset();
  if (!m_simpleTimingWeaponData || !m_simpleTimingWeaponData->m_weaponModel) return;
  m_weaponModel = GetScene().Instantiate(*m_simpleTimingWeaponData->m_weaponModel, m_weaponPosition.Get());
}

}  // namespace game
