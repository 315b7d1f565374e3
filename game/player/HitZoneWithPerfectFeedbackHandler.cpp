/*
 * Ties the shared marker animations to the strike events of UpgradableWeaponWithPerfect, with
 * successful and perfect strikes leading to the same slash.
 */
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"

#include "game/player/UpgradableWeaponWithPerfect.h"

namespace game {

void HitZoneWithPerfectFeedbackHandler::OnEnabled() {
  using Handler = HitZoneWithPerfectFeedbackHandler;
  Listen<&Handler::PlayHitZoneFeedbackAttack>(UpgradableWeaponWithPerfect::OnSuccessfulStrikeFeedback);
  Listen<&Handler::PlayHitZoneFeedbackAttack>(UpgradableWeaponWithPerfect::OnPerfectStrikeFeedback);
  Listen<&Handler::PlayHitZoneFeedbackRecovery>(UpgradableWeaponWithPerfect::OnMissedStrikeFeedback);
  Listen<&Handler::ResetRecoveryFeedbackAnimation>(UpgradableWeaponWithPerfect::OnRecoveryTimeOver);
  // The override hides the base's version, so the shared listeners have to be added by this call.
  HitZoneFeedbackBase::OnEnabled();
}


}  // namespace game
