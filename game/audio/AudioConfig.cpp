/*
 * Ties each audible game event to a handler that chooses the clip. Single clips go through
 * PlaySFX, while limb landings pass through PlayLanding, which limits and pans them, and then
 * PlayRandomizedSFX, which draws one from a list. Both paths end at the AudioManager given by
 * Init; without one, nothing is played.
 */
#include "game/audio/AudioConfig.h"

#include <algorithm>

#include "engine/scene/Scene.h"

#include "game/audio/AudioManager.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/menus/UIButtonFeedback.h"
#include "game/world/EnemyMemberPart.h"

namespace game {

using Weapon = UpgradableWeaponWithPerfect;

void AudioConfig::OnEnabled() {
  Listen<&AudioConfig::PlayHitFeedback>(TimingPlayer::OnPlayerHit);
  Listen<&AudioConfig::PlaySuccessfulStrike>(Weapon::OnSuccessfulStrike);
  Listen<&AudioConfig::PlayPerfectStrike>(Weapon::OnPerfectStrike);
  Listen<&AudioConfig::PlayMissedStrike>(Weapon::OnMissedStrike);
  // This event brings its own clip, as does the multiplier's, so one handler serves both and the
  // map holds no clip for them.
  Listen<&AudioConfig::PlayGivenSFXFeedback>(Weapon::OnEquippedWeaponSFX);
  Listen<&AudioConfig::PlayBreakComboFeedback>(ComboManager::OnComboBreak);
  Listen<&AudioConfig::PlayGivenSFXFeedback>(ScoreManager::OnMultiplierChangedSFX);
  Listen<&AudioConfig::PlayUpgradeFeedback>(GameStateManager::OnUpgradeIncreasedSFX);
  Listen<&AudioConfig::PlayItemBoughtFeedback>(CurrencyManager::OnAnyCurrencySpentSFX);
  Listen<&AudioConfig::PlayCancelFeedback>(CurrencyManager::OnNotEnoughMoneyToBuy);
  Listen<&AudioConfig::PlayLightEnemyFeedback>(EnemyMemberPart::OnLightEnemyMemberPartHit);
  Listen<&AudioConfig::PlayHeavyEnemyFeedback>(EnemyMemberPart::OnHeavyEnemyMemberPartHit);
  Listen<&AudioConfig::PlayClicFeedback>(UIButtonFeedback::OnButtonClicSFX);
  Listen<&AudioConfig::PlayCancelFeedback>(UIButtonFeedback::OnButtonCancelSFX);
}

void AudioConfig::PlaySFX(const Clip& sfx) {
  if (AudioManager* manager = m_audioManager.Get()) manager->PlaySFX(sfx);
}

void AudioConfig::PlayRandomizedSFX(const std::vector<Clip>& sfxList, float pan) {
  if (sfxList.empty()) return;
  // The index must stay below the size, so the upper bound is taken as exclusive: three clips give
  // 0, 1 or 2.
  const int index = m_random.Range(0, static_cast<int>(sfxList.size()));
  const Clip& sfx = sfxList[static_cast<std::size_t>(index)];
  if (AudioManager* manager = m_audioManager.Get()) manager->PlaySFX(sfx, pan);
}

void AudioConfig::PlayLanding(const std::vector<Clip>& sfxList, engine::Vector3 where) {
  const std::uint64_t frame = GetScene().GetTime().FrameCount();
  // The first landing of a new frame restarts the count, so no per-frame update is needed.
  if (frame != m_landingFrame) {
    m_landingFrame = frame;
    m_landingsThisFrame = 0;
  }
  // Light and heavy landings share this count, so a third landing of either kind in one frame is
  // dropped before it uses up a random draw.
  if (m_landingsThisFrame >= MOST_LANDINGS_PER_FRAME) return;
  ++m_landingsThisFrame;
  // With a half width of 3, x = 1.5 pans to 0.5 and x = -6 is held at -1. A half width of zero or
  // less plays in the centre and avoids the division.
  const float pan = m_panHalfWidth > 0.0f ? std::clamp(where.x / m_panHalfWidth, -1.0f, 1.0f) : 0.0f;
  PlayRandomizedSFX(sfxList, pan);
}

void AudioConfig::PlayHitFeedback() { PlaySFX(m_playerHit); }
void AudioConfig::PlaySuccessfulStrike() { PlaySFX(m_succesfulStrike); }

void AudioConfig::PlayPerfectStrike() {
  PlaySFX(m_succesfulStrike);
  PlaySFX(m_perfectStrike);
}

void AudioConfig::PlayMissedStrike() { PlaySFX(m_missedStrike); }

void AudioConfig::PlayGivenSFXFeedback(const Clip& sfx) {
  if (sfx) PlaySFX(sfx);
}

void AudioConfig::PlayBreakComboFeedback() { PlaySFX(m_comboBreak); }
void AudioConfig::PlayUpgradeFeedback() { PlaySFX(m_upgradeSFX); }
void AudioConfig::PlayItemBoughtFeedback() { PlaySFX(m_buySFX); }
void AudioConfig::PlayCancelFeedback() { PlaySFX(m_cancelSFX); }
void AudioConfig::PlayLightEnemyFeedback(engine::Vector3 where) { PlayLanding(m_enemyLightHitList, where); }
void AudioConfig::PlayHeavyEnemyFeedback(engine::Vector3 where) { PlayLanding(m_enemyHeavyHitList, where); }
void AudioConfig::PlayClicFeedback() { PlaySFX(m_clicSFX); }

}  // namespace game
