/*
 * Routes the strike events of UpgradableWeapon to the trigger methods inherited from the base
 * class, for as long as the marker is enabled.
 */
#include "game/player/HitZoneFeedbackHandler.h"

#include "game/player/UpgradableWeapon.h"

namespace game {

void HitZoneFeedbackHandler::OnEnabled() {
  using Handler = HitZoneFeedbackHandler;
  UpgradableWeapon::OnSuccessfulStrikeFeedback.Subscribe<&Handler::PlayHitZoneFeedbackAttack>(this);
  UpgradableWeapon::OnMissedStrikeFeedback.Subscribe<&Handler::PlayHitZoneFeedbackRecovery>(this);
  UpgradableWeapon::OnRecoveryTimeOver.Subscribe<&Handler::ResetRecoveryFeedbackAnimation>(this);
  // This override hides the base version, so without this call the marker would miss player hits,
  // recovery upgrades and game over.
  HitZoneFeedbackBase::OnEnabled();
}

void HitZoneFeedbackHandler::OnDisabled() {
  using Handler = HitZoneFeedbackHandler;
  UpgradableWeapon::OnSuccessfulStrikeFeedback.Unsubscribe<&Handler::PlayHitZoneFeedbackAttack>(this);
  UpgradableWeapon::OnMissedStrikeFeedback.Unsubscribe<&Handler::PlayHitZoneFeedbackRecovery>(this);
  UpgradableWeapon::OnRecoveryTimeOver.Unsubscribe<&Handler::ResetRecoveryFeedbackAnimation>(this);
  // Releases the shared subscriptions taken in OnEnabled.
  HitZoneFeedbackBase::OnDisabled();
}

}  // namespace game
