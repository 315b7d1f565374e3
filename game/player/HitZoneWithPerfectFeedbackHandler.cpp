/*
 * Routes the strike events of UpgradableWeaponWithPerfect to the inherited trigger methods while
 * the marker is enabled. The two methods mirror each other: an event added to one needs its
 * counterpart in the other.
 */
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"

#include "game/player/UpgradableWeaponWithPerfect.h"

namespace game {

void HitZoneWithPerfectFeedbackHandler::OnEnabled() {
  using Handler = HitZoneWithPerfectFeedbackHandler;
  UpgradableWeaponWithPerfect::OnSuccessfulStrikeFeedback.Subscribe<&Handler::PlayHitZoneFeedbackAttack>(this);
  // Perfect and ordinary successes set the same trigger, so the marker's animation does not tell
  // them apart.
  UpgradableWeaponWithPerfect::OnPerfectStrikeFeedback.Subscribe<&Handler::PlayHitZoneFeedbackAttack>(this);
  UpgradableWeaponWithPerfect::OnMissedStrikeFeedback.Subscribe<&Handler::PlayHitZoneFeedbackRecovery>(this);
  UpgradableWeaponWithPerfect::OnRecoveryTimeOver.Subscribe<&Handler::ResetRecoveryFeedbackAnimation>(this);
  // The player-hit, upgrade and game-over subscriptions are made only by this call.
  HitZoneFeedbackBase::OnEnabled();
}

void HitZoneWithPerfectFeedbackHandler::OnDisabled() {
  using Handler = HitZoneWithPerfectFeedbackHandler;
  UpgradableWeaponWithPerfect::OnSuccessfulStrikeFeedback.Unsubscribe<&Handler::PlayHitZoneFeedbackAttack>(this);
  UpgradableWeaponWithPerfect::OnPerfectStrikeFeedback.Unsubscribe<&Handler::PlayHitZoneFeedbackAttack>(this);
  UpgradableWeaponWithPerfect::OnMissedStrikeFeedback.Unsubscribe<&Handler::PlayHitZoneFeedbackRecovery>(this);
  UpgradableWeaponWithPerfect::OnRecoveryTimeOver.Unsubscribe<&Handler::ResetRecoveryFeedbackAnimation>(this);
  HitZoneFeedbackBase::OnDisabled();
}

}  // namespace game
