#pragma once
// The player's weapon: on each strike request it searches the perfect zone, then the hit zone that
// holds it, names every object found on OnEnemyStruck (true for the perfect zone; the named enemy
// dies), and classes the strike perfect, successful or missed on two families of events, the strike
// family for logic (sound, combo) and the feedback family for visuals. A missed strike locks it for
// the recovery time; a kill or a hit on the player re-arms it at once (OnRecoveryTimeOver).
// Hears TimingPlayer.OnStrike and OnPlayerHit, Enemy.OnKilledWithPerfect,
// GameStateManager.OnUpgradeIncreased and OnEquippedItem.
#include <string>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"
#include "game/player/UpgradableWeaponBase.h"

namespace game {

class UpgradableWeaponWithPerfect : public UpgradableWeaponBase {
public:
  using WeaponStrikeEvent = engine::Event<>;
  using WeaponFeedbackEvent = engine::Event<>;

  static inline WeaponStrikeEvent OnStrike;  // at the start of every strike
  static inline WeaponFeedbackEvent OnStrikeFeedback;
  static inline WeaponStrikeEvent OnSuccessfulStrike;  // something found, nothing in the perfect zone
  static inline WeaponFeedbackEvent OnSuccessfulStrikeFeedback;
  static inline WeaponStrikeEvent OnPerfectStrike;  // something found in the perfect zone
  static inline WeaponFeedbackEvent OnPerfectStrikeFeedback;
  static inline WeaponStrikeEvent OnMissedStrike;  // nothing found
  static inline WeaponFeedbackEvent OnMissedStrikeFeedback;
  static inline WeaponStrikeEvent OnRecoveryTimeOver;  // the weapon is re-armed
  // (struck object, isPerfect); the object is borrowed for the call only.
  static inline engine::Event<engine::SceneObject&, bool> OnEnemyStruck;
  static inline engine::Event<engine::Ref<const engine::AudioClip>> OnEquippedWeaponSFX;  // the model's sound; may be empty

  using UpgradableWeaponBase::ResetCooldown;
  // A kill re-arms the weapon; the arguments are not used.
  void ResetCooldown(engine::SceneObject& enemy, bool isKilledWithPerfect);
  void ShowEnemyFx(engine::SceneObject& enemy, bool isKilledWithPerfect);  // the same effect for both kinds
  void GetEnemiesInHitZone();  // perfect zone first, so an enemy in both dies by the perfect kill
  void BroadcastSuccessfulStrikeEvents();  // perfect only when the perfect zone held anything
  void BroadcastMissedStrike();
  void ResetZoneCounters();

  const engine::Vector3& PerfectOverlapBoxPosition() const { return m_perfectOverlapBoxPosition; }
  const engine::Vector3& PerfectOverlapBoxScale() const { return m_perfectOverlapBoxScale; }

protected:
  void RaiseStrikeStarted() override;
  void CheckStrikeValidity() override;
  void RaiseRecoveryTimeOver() override;
  void RaiseEquippedWeaponSFX(const engine::Ref<const engine::AudioClip>& sfx) override;
  bool GetOverlapBoxSize() override;
  void UpdateOverlapBoxPositionAndScale() override;

  void OnEnabled() override;

private:
  engine::Ref<engine::SceneObject> m_perfectHitboxSizeReference;  // whose world box is the perfect zone
  engine::Ref<HitZoneWithPerfectFeedbackHandler> m_hitzoneFeedbackHandler;
  engine::Vector3 m_perfectOverlapBoxScale;     // full size of the perfect zone, world units
  engine::Vector3 m_perfectOverlapBoxPosition;  // centre of the perfect zone, world
  std::int32_t m_enemiesInDefaultZoneCounter = 0;  // colliders found in the hit zone by the current strike
  std::int32_t m_enemiesInPerfectZoneCounter = 0;  // colliders found in the perfect zone by the current strike
};

}  // namespace game
