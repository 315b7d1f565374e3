/*
 * Ties the shared marker animations to the strike events of UpgradableWeapon.
 */
#include "game/player/HitZoneFeedbackHandler.h"

#include "game/player/UpgradableWeapon.h"

namespace game {

void HitZoneFeedbackHandler::OnEnabled() {
  using Handler = HitZoneFeedbackHandler;
  Listen<&Handler::PlayHitZoneFeedbackAttack>(UpgradableWeapon::OnSuccessfulStrikeFeedback);
  Listen<&Handler::PlayHitZoneFeedbackRecovery>(UpgradableWeapon::OnMissedStrikeFeedback);
  Listen<&Handler::ResetRecoveryFeedbackAnimation>(UpgradableWeapon::OnRecoveryTimeOver);
  // Adds the shared listeners; without this call hits, upgrades and game over would go unheard.
  HitZoneFeedbackBase::OnEnabled();
}


}  // namespace game
