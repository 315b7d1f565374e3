#pragma once
// The earlier upgradable weapon: the live weapon without a perfect zone. A strike searches its one
// hit zone, names each object found on its own OnEnemyStruck and is classed successful or missed.
// The enemies listen only to the live weapon, so what this weapon finds is counted but not killed.
// It has its own event channels, apart from the live weapon's.
// Hears TimingPlayer.OnStrike and OnPlayerHit, Enemy.OnKilled (never raised by the game),
// GameStateManager.OnUpgradeIncreased and OnEquippedItem.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/player/HitZoneFeedbackHandler.h"
#include "game/player/UpgradableWeaponBase.h"

namespace game {

class UpgradableWeapon : public UpgradableWeaponBase {
public:
  using UpgradableWeaponStrikeEvent = engine::Event<>;
  using UpgradableWeaponStrikeFeedbackEvent = engine::Event<>;

  static inline UpgradableWeaponStrikeEvent OnStrike;
  static inline UpgradableWeaponStrikeEvent OnSuccessfulStrike;
  static inline UpgradableWeaponStrikeEvent OnMissedStrike;
  static inline UpgradableWeaponStrikeFeedbackEvent OnStrikeFeedback;
  static inline UpgradableWeaponStrikeFeedbackEvent OnSuccessfulStrikeFeedback;
  static inline UpgradableWeaponStrikeFeedbackEvent OnMissedStrikeFeedback;
  static inline engine::Event<engine::SceneObject&> OnEnemyStruck;  // borrowed for the call only
  static inline engine::Event<> OnRecoveryTimeOver;
  static inline engine::Event<engine::Ref<const engine::AudioClip>> OnEquippedWeaponSFX;  // the model's sound; may be empty

  using UpgradableWeaponBase::ResetCooldown;
  void ResetCooldown(engine::SceneObject& enemy);  // a kill re-arms the weapon; the enemy is not used
  void ShowEnemyFx(engine::SceneObject& enemy);

protected:
  void RaiseStrikeStarted() override;
  void CheckStrikeValidity() override;
  void RaiseRecoveryTimeOver() override;
  void RaiseEquippedWeaponSFX(const engine::Ref<const engine::AudioClip>& sfx) override;
  bool GetOverlapBoxSize() override;
  void UpdateOverlapBoxPositionAndScale() override;

  void OnEnabled() override;

private:
  engine::Ref<HitZoneFeedbackHandler> m_hitzoneFeedbackHandler;
};

}  // namespace game
