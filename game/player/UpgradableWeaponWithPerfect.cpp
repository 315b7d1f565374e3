/*
 * Strikes two zones and sorts the outcome into perfect, successful or missed. CheckStrikeValidity
 * drives it: the queries raise a struck event per collider and fill two counters, the counters
 * choose one pair of result events, and then they return to zero. The boxes searched are world
 * positions and sizes copied earlier from references that GetOverlapBoxSize takes from the zone's
 * handler, so those references must be in place before the boxes can be filled. Kill events come
 * back through the listeners set in OnEnabled, which re-arm the weapon and show the hit effect.
 */
#include "game/player/UpgradableWeaponWithPerfect.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/world/Enemy.h"

namespace game {

namespace {
using Weapon = UpgradableWeaponWithPerfect;
// ResetCooldown also has an inherited form without arguments, so its bare address would be
// ambiguous as a template argument. The declared pointer type picks the form that matches the kill
// event's arguments.
constexpr void (Weapon::*RESET_COOLDOWN_ON_KILL)(engine::SceneObject&, bool) = &Weapon::ResetCooldown;
}  // namespace

void UpgradableWeaponWithPerfect::OnEnabled() {
  ListenToStrikesAndProgress();
  Listen<RESET_COOLDOWN_ON_KILL>(Enemy::OnKilledWithPerfect);
  Listen<&Weapon::ShowEnemyFx>(Enemy::OnKilledWithPerfect);
}


// Both size references are assigned only once the handler is found, so a failed call leaves their
// earlier values in place.
bool UpgradableWeaponWithPerfect::GetOverlapBoxSize() {
  m_hitzoneFeedbackHandler = m_hitbox ? m_hitbox->GetComponent<HitZoneWithPerfectFeedbackHandler>() : nullptr;
  if (!m_hitzoneFeedbackHandler) {
    engine::Log::Error("No hitzone with perfect feedback handler component attached to " +
                           (m_hitbox ? m_hitbox->GetName() : std::string()),
                       this);
    return false;
  }
  m_hitboxSizeReference = m_hitzoneFeedbackHandler->HitboxSizeReference();
  m_perfectHitboxSizeReference = m_hitzoneFeedbackHandler->PerfectHitboxSizeReference();
  return true;
}

// Snapshots: the boxes follow neither the character nor the references until the next range upgrade.
void UpgradableWeaponWithPerfect::UpdateOverlapBoxPositionAndScale() {
  if (m_hitboxSizeReference) {
    m_overlapBoxScale = m_hitboxSizeReference->GetTransform().LossyScale();
    m_overlapBoxPosition = m_hitboxSizeReference->GetTransform().Position();
  }
  // Each zone is tested by itself: one without a reference keeps its last box while the other is
  // still refreshed.
  if (m_perfectHitboxSizeReference) {
    m_perfectOverlapBoxScale = m_perfectHitboxSizeReference->GetTransform().LossyScale();
    m_perfectOverlapBoxPosition = m_perfectHitboxSizeReference->GetTransform().Position();
  }
}

void UpgradableWeaponWithPerfect::RaiseStrikeStarted() {
  OnStrike.Raise();
  OnStrikeFeedback.Raise();
}

void UpgradableWeaponWithPerfect::CheckStrikeValidity() {
  GetEnemiesInHitZone();
  if (m_enemiesInDefaultZoneCounter > 0 || m_enemiesInPerfectZoneCounter > 0) {
    BroadcastSuccessfulStrikeEvents();
  } else {
    BroadcastMissedStrike();
  }
  // The broadcast reads the counters, so they are cleared after it; left standing, they would turn
  // a later miss into a success.
  ResetZoneCounters();
}

// Counts colliders, whatever their tag. A killed enemy leaves at once (its collider with it), so the
// hit-zone query no longer reports an enemy that the perfect zone already killed. The struck events'
// listeners make no box query, so the result buffer stays valid through each loop.
void UpgradableWeaponWithPerfect::GetEnemiesInHitZone() {
  for (engine::Collider* collider : QueryZone(m_perfectOverlapBoxPosition, m_perfectOverlapBoxScale)) {
    ++m_enemiesInPerfectZoneCounter;
    OnEnemyStruck.Raise(collider->GetObject(), true);
  }
  for (engine::Collider* collider : QueryZone(m_overlapBoxPosition, m_overlapBoxScale)) {
    ++m_enemiesInDefaultZoneCounter;
    OnEnemyStruck.Raise(collider->GetObject(), false);
  }
  m_objectsInCollider = {};
}

void UpgradableWeaponWithPerfect::BroadcastSuccessfulStrikeEvents() {
  // With 1 collider counted in the perfect zone and 2 in the other, only the perfect pair is
  // raised; with 0 and 2, only the successful pair.
  if (m_enemiesInPerfectZoneCounter >= 1) {
    OnPerfectStrike.Raise();
    OnPerfectStrikeFeedback.Raise();
  } else if (m_enemiesInDefaultZoneCounter >= 1) {
    OnSuccessfulStrike.Raise();
    OnSuccessfulStrikeFeedback.Raise();
  }
}

void UpgradableWeaponWithPerfect::BroadcastMissedStrike() {
  OnMissedStrike.Raise();
  OnMissedStrikeFeedback.Raise();
}

void UpgradableWeaponWithPerfect::ResetZoneCounters() {
  m_enemiesInDefaultZoneCounter = 0;
  m_enemiesInPerfectZoneCounter = 0;
}

void UpgradableWeaponWithPerfect::ResetCooldown(engine::SceneObject& /*enemy*/, bool /*isKilledWithPerfect*/) {
  ResetCooldown();
}

void UpgradableWeaponWithPerfect::ShowEnemyFx(engine::SceneObject& enemy, bool /*isKilledWithPerfect*/) {
  SpawnEnemyHitFx(m_fxEnemyHitBySlash.Get(), enemy, GetRandom());
}

void UpgradableWeaponWithPerfect::RaiseRecoveryTimeOver() { OnRecoveryTimeOver.Raise(); }

void UpgradableWeaponWithPerfect::RaiseEquippedWeaponSFX(const engine::Ref<const engine::AudioClip>& sfx) {
  OnEquippedWeaponSFX.Raise(sfx);
}

}  // namespace game
