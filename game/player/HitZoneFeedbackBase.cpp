/*
 * Drives the marker's animator from events the two concrete markers have in common. A hit or the
 * end of the run sends it to idle, and an upgrade re-reads the recovery track and passes a new
 * speed to the animator. The strike triggers are called by the derived markers' listeners. Without
 * an animator the trigger methods do nothing, so a badly set up marker logs its errors at the
 * first frame and stays still.
 */
#include "game/player/HitZoneFeedbackBase.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradeStep.h"
#include "game/progression/GameStateManager.h"

namespace game {

namespace {
// Made once, so that a strike builds no names.
const std::string ATTACK = GameTags::ANIMATION_HITZONE_FEEDBACK_ATTACK;
const std::string RECOVERY = GameTags::ANIMATION_HITZONE_FEEDBACK_RECOVERY;
const std::string IDLE = GameTags::ANIMATION_HITZONE_FEEDBACK_IDLE;
const std::string SPEED = GameTags::ANIMATION_HITZONE_SPEEDNAME;
}  // namespace

void HitZoneFeedbackBase::OnEnabled() {
  Listen<&HitZoneFeedbackBase::ResetRecoveryFeedbackAnimation>(TimingPlayer::OnPlayerHit);
  Listen<&HitZoneFeedbackBase::UpdateRecoveryAnimationSpeed>(GameStateManager::OnUpgradeIncreased);
  Listen<&HitZoneFeedbackBase::ResetRecoveryFeedbackAnimation>(GameManager::OnGameOver);
}

void HitZoneFeedbackBase::OnFirstFrame() {
  if (!m_feedbackAnimator) engine::Log::Error("No animator component attached to the gameobject !", this);
  if (!m_recoveryUpgradeData) engine::Log::Error("No recovery upgrade data referenced in the inspector !", this);
  if (!m_hitboxSizeReference) engine::Log::Error("No hitbox size reference set in the inspector !", this);
  // Sets the speed once at the start, since otherwise it is refreshed only when an upgrade is
  // bought.
  GetRecoveryAnimationSpeed();
}

void HitZoneFeedbackBase::GetRecoveryAnimationSpeed() {
  // Without a track the speed keeps its last value, 0 at first, and the animator is left alone.
  if (!m_recoveryUpgradeData) return;
  m_recoveryUpgradeIndex = StoredUpgradeStep(*m_recoveryUpgradeData, this);
  // The catalogue keeps recovery values above 0.
  m_recoveryAnimationSpeed = 1.0f / UpgradeValueAt(*m_recoveryUpgradeData, m_recoveryUpgradeIndex);
  // A recovery time of 0.5 seconds gives a speed of 2, one of 2 seconds gives 0.5.
  if (m_feedbackAnimator) m_feedbackAnimator->SetFloat(SPEED, m_recoveryAnimationSpeed);
}

void HitZoneFeedbackBase::UpdateRecoveryAnimationSpeed(std::int32_t upgradeId) {
  // Upgrades of other tracks carry another id and are ignored.
  if (m_recoveryUpgradeData && upgradeId == m_recoveryUpgradeData->m_uniqueId) GetRecoveryAnimationSpeed();
}

void HitZoneFeedbackBase::PlayHitZoneFeedbackAttack() {
  if (!m_feedbackAnimator) return;
  m_feedbackAnimator->ResetTrigger(IDLE);
  m_feedbackAnimator->ResetTrigger(RECOVERY);
  m_feedbackAnimator->SetTrigger(ATTACK);
}

void HitZoneFeedbackBase::PlayHitZoneFeedbackRecovery() {
  if (!m_feedbackAnimator) return;
  m_feedbackAnimator->ResetTrigger(ATTACK);
  m_feedbackAnimator->ResetTrigger(IDLE);
  m_feedbackAnimator->SetTrigger(RECOVERY);
}

void HitZoneFeedbackBase::ResetRecoveryFeedbackAnimation() {
  if (!m_feedbackAnimator) return;
  m_feedbackAnimator->ResetTrigger(ATTACK);
  m_feedbackAnimator->ResetTrigger(RECOVERY);
  m_feedbackAnimator->SetTrigger(IDLE);
}

}  // namespace game
