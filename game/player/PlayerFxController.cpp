/*
 * Maps the three strike results of the weapon to three lists of effect objects and restarts every
 * object in the matching list. The objects are reused from strike to strike, nothing is spawned
 * here.
 */
#include "game/player/PlayerFxController.h"

#include "engine/log/Log.h"
#include "game/player/UpgradableWeaponWithPerfect.h"

namespace game {

void PlayerFxController::OnEnabled() {
  Listen<&PlayerFxController::PlayAttackFx>(UpgradableWeaponWithPerfect::OnSuccessfulStrikeFeedback);
  Listen<&PlayerFxController::PlayPerfectAttackFx>(UpgradableWeaponWithPerfect::OnPerfectStrikeFeedback);
  Listen<&PlayerFxController::PlayMissedAttackFx>(UpgradableWeaponWithPerfect::OnMissedStrikeFeedback);
}

void PlayerFxController::OnFirstFrame() {
  // Only empty lists are reported, and the other lists still play.
  if (m_fxAttackWeaponList.empty() || m_fxPerfectAttackWeaponList.empty() || m_fxMissedAttackWeaponList.empty()) {
    engine::Log::Error("One fx prefab or more are missing in the inspector !", this);
  }
}

void PlayerFxController::PlayAttackFx() { PlayFXInList(m_fxAttackWeaponList); }

void PlayerFxController::PlayPerfectAttackFx() { PlayFXInList(m_fxPerfectAttackWeaponList); }

void PlayerFxController::PlayMissedAttackFx() { PlayFXInList(m_fxMissedAttackWeaponList); }

void PlayerFxController::PlayFXInList(const FxList& fxList) {
  for (const auto& fx : fxList) PlayFX(fx);
}

void PlayerFxController::PlayFX(const engine::Ref<engine::SceneObject>& fx) {
  // An empty entry is skipped, so the rest of its list still plays.
  if (!fx) return;
  // Activating an object that is already active would change nothing, so it has to go off first to
  // restart.
  if (fx->ActiveInHierarchy()) fx->SetActive(false);
  fx->SetActive(true);
}

}  // namespace game
