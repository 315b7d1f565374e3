#pragma once
// What the two hit-zone markers share: the marker's animator and its three triggers ("Slash",
// "Recovery", "ReturnToIdle"; each operation clears the two others before setting its own, so a
// trigger left pending by an older event never fires after a newer one), the recovery animation's
// speed of 1 / recovery time, and the size reference of the hit zone that the weapon reads.
// Hears TimingPlayer.OnPlayerHit, GameStateManager.OnUpgradeIncreased and GameManager.OnGameOver;
// the concrete marker adds its weapon's feedback events.
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/progression/WeaponUpgradeData.h"

namespace game {

class HitZoneFeedbackBase : public engine::Component {
public:
  const engine::Ref<engine::SceneObject>& HitboxSizeReference() const { return m_hitboxSizeReference; }

  void PlayHitZoneFeedbackAttack();       // "Slash"
  void PlayHitZoneFeedbackRecovery();     // "Recovery", played at the recovery speed
  void ResetRecoveryFeedbackAnimation();  // "ReturnToIdle"
  void GetRecoveryAnimationSpeed();       // 1 / the recovery stat at the stored step, into the animator
  void UpdateRecoveryAnimationSpeed(std::int32_t upgradeId);  // the recovery track only

  float RecoveryAnimationSpeed() const { return m_recoveryAnimationSpeed; }

  // Authored values.
  engine::Ref<engine::Animator> m_feedbackAnimator;
  engine::Ref<const WeaponUpgradeData> m_recoveryUpgradeData;  // the same track as the weapon's
  engine::Ref<engine::SceneObject> m_hitboxSizeReference;      // whose world box is the hit zone

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;

private:
  float m_recoveryAnimationSpeed = 0.0f;  // multiplier of the recovery state: the animation lasts the recovery time
  std::int32_t m_recoveryUpgradeIndex = 0;
};

}  // namespace game
