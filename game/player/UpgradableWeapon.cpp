/*
 * Fills in the steps that the base's strike sequence leaves to a subclass: where the hit zone
 * lies, how a strike is judged and which channels announce it. On the first frame the base has
 * GetOverlapBoxSize find the zone's size reference, then UpdateOverlapBoxPositionAndScale copies
 * its box; a range upgrade repeats the copy. CheckStrikeValidity queries that stored box, not the
 * reference's present position.
 */
#include "game/player/UpgradableWeapon.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/world/Enemy.h"

namespace game {

namespace {
using Weapon = UpgradableWeapon;
// ResetCooldown is overloaded, so the pointer's type picks the form that takes the killed enemy.
constexpr void (Weapon::*RESET_COOLDOWN_ON_KILL)(engine::SceneObject&) = &Weapon::ResetCooldown;
}  // namespace

void UpgradableWeapon::OnEnabled() {
  ListenToStrikesAndProgress();
  Listen<RESET_COOLDOWN_ON_KILL>(Enemy::OnKilled);
  Listen<&Weapon::ShowEnemyFx>(Enemy::OnKilled);
}


bool UpgradableWeapon::GetOverlapBoxSize() {
  m_hitzoneFeedbackHandler = m_hitbox ? m_hitbox->GetComponent<HitZoneFeedbackHandler>() : nullptr;
  if (!m_hitzoneFeedbackHandler) {
    engine::Log::Error("No hitzone feedback handler component attached to " + (m_hitbox ? m_hitbox->GetName() : std::string()),
                       this);
    return false;
  }
  m_hitboxSizeReference = m_hitzoneFeedbackHandler->HitboxSizeReference();
  return true;
}

// The reference's own rotation and world scale applied to its local scale, not its world scale.
void UpgradableWeapon::UpdateOverlapBoxPositionAndScale() {
  if (!m_hitboxSizeReference) return;
  const engine::Transform& reference = m_hitboxSizeReference->GetTransform();
  // Unrotated, a reference with local scale 2 and world scale 6 on an axis gives a box 12 long on
  // it.
  m_overlapBoxScale = reference.Rotation() * engine::Vector3::Scale(reference.LossyScale(), reference.LocalScale());
  m_overlapBoxPosition = reference.Position();
}

void UpgradableWeapon::RaiseStrikeStarted() {
  OnStrike.Raise();
  OnStrikeFeedback.Raise();
}

void UpgradableWeapon::CheckStrikeValidity() {
  const auto found = QueryZone(m_overlapBoxPosition, m_overlapBoxScale);
  // Raised per collider, so an object with two colliders in the zone is named twice.
  for (engine::Collider* collider : found) OnEnemyStruck.Raise(collider->GetObject());
  if (!found.empty()) {
    OnSuccessfulStrike.Raise();
    OnSuccessfulStrikeFeedback.Raise();
  } else {
    OnMissedStrike.Raise();
    OnMissedStrikeFeedback.Raise();
  }
  // The span does not own the results, so it is not kept past the strike.
  m_objectsInCollider = {};
}

void UpgradableWeapon::ResetCooldown(engine::SceneObject& /*enemy*/) { ResetCooldown(); }

void UpgradableWeapon::ShowEnemyFx(engine::SceneObject& enemy) { SpawnEnemyHitFx(m_fxEnemyHitBySlash.Get(), enemy, GetRandom()); }

void UpgradableWeapon::RaiseRecoveryTimeOver() { OnRecoveryTimeOver.Raise(); }

void UpgradableWeapon::RaiseEquippedWeaponSFX(const engine::Ref<const engine::AudioClip>& sfx) { OnEquippedWeaponSFX.Raise(sfx); }

}  // namespace game
