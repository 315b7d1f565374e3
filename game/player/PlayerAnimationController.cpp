/*
 * Passes each strike of the weapon on to the animator of the character model. The animator is
 * looked up once, on creation, and both later operations use that reference.
 */
#include "game/player/PlayerAnimationController.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/GameTags.h"
#include "game/player/UpgradableWeaponWithPerfect.h"

namespace game {

namespace {
const std::string ATTACK = GameTags::ANIMATION_ATTACK;  // made once, so that a strike builds no name
}  // namespace

void PlayerAnimationController::OnCreated() {
  if (!m_characterModelReference) {
    engine::Log::Error("The character model gamobject is not referenced in the inspector", this);
    // Leaves m_animator empty, which turns the attack and the controller swap into no-ops.
    return;
  }
  m_animator = m_characterModelReference->GetComponent<engine::Animator>();
}

void PlayerAnimationController::OnEnabled() {
  Listen<&PlayerAnimationController::PlayAttackAnimation>(UpgradableWeaponWithPerfect::OnStrike);
}

void PlayerAnimationController::PlayAttackAnimation() {
  if (m_animator) m_animator->SetTrigger(ATTACK);
}

void PlayerAnimationController::SetCharacterAnimator(const engine::Ref<const engine::AnimatorController>& newAnimator) {
  // Changes the state machine on the same animator, so m_animator stays valid for later strikes.
  if (m_animator) m_animator->SetController(newAnimator);
}

}  // namespace game
