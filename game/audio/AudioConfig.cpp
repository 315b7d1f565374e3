/*
 * Routes gameplay and interface events to one-shot sounds. Each handler picks an authored clip, a
 * clip carried by the event or a random one from a list, and all of them end in PlaySFX, which
 * hands it to the manager given through Init. Subscriptions last only while the component is
 * enabled, and the random generator is the one piece of state that playing changes here.
 */
#include "game/audio/AudioConfig.h"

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

// Handlers may serve several events: PlayGivenSFXFeedback plays the clip sent with a weapon or
// multiplier change, and PlayCancelFeedback answers both a refused purchase and a cancel button.
void AudioConfig::OnEnabled() {
  TimingPlayer::OnPlayerHit.Subscribe<&AudioConfig::PlayHitFeedback>(this);
  Weapon::OnSuccessfulStrike.Subscribe<&AudioConfig::PlaySuccessfulStrike>(this);
  Weapon::OnPerfectStrike.Subscribe<&AudioConfig::PlayPerfectStrike>(this);
  Weapon::OnMissedStrike.Subscribe<&AudioConfig::PlayMissedStrike>(this);
  Weapon::OnEquippedWeaponSFX.Subscribe<&AudioConfig::PlayGivenSFXFeedback>(this);
  ComboManager::OnComboBreak.Subscribe<&AudioConfig::PlayBreakComboFeedback>(this);
  ScoreManager::OnMultiplierChangedSFX.Subscribe<&AudioConfig::PlayGivenSFXFeedback>(this);
  GameStateManager::OnUpgradeIncreasedSFX.Subscribe<&AudioConfig::PlayUpgradeFeedback>(this);
  CurrencyManager::OnAnyCurrencySpentSFX.Subscribe<&AudioConfig::PlayItemBoughtFeedback>(this);
  CurrencyManager::OnNotEnoughMoneyToBuy.Subscribe<&AudioConfig::PlayCancelFeedback>(this);
  EnemyMemberPart::OnLightEnemyMemberPartHit.Subscribe<&AudioConfig::PlayLightEnemyFeedback>(this);
  EnemyMemberPart::OnHeavyEnemyMemberPartHit.Subscribe<&AudioConfig::PlayHeavyEnemyFeedback>(this);
  UIButtonFeedback::OnButtonClicSFX.Subscribe<&AudioConfig::PlayClicFeedback>(this);
  UIButtonFeedback::OnButtonCancelSFX.Subscribe<&AudioConfig::PlayCancelFeedback>(this);
}

// Mirrors OnEnabled pair by pair; an event added there must be added here too, or it would stay
// subscribed after the component is disabled.
void AudioConfig::OnDisabled() {
  TimingPlayer::OnPlayerHit.Unsubscribe<&AudioConfig::PlayHitFeedback>(this);
  Weapon::OnSuccessfulStrike.Unsubscribe<&AudioConfig::PlaySuccessfulStrike>(this);
  Weapon::OnPerfectStrike.Unsubscribe<&AudioConfig::PlayPerfectStrike>(this);
  Weapon::OnMissedStrike.Unsubscribe<&AudioConfig::PlayMissedStrike>(this);
  Weapon::OnEquippedWeaponSFX.Unsubscribe<&AudioConfig::PlayGivenSFXFeedback>(this);
  ComboManager::OnComboBreak.Unsubscribe<&AudioConfig::PlayBreakComboFeedback>(this);
  ScoreManager::OnMultiplierChangedSFX.Unsubscribe<&AudioConfig::PlayGivenSFXFeedback>(this);
  GameStateManager::OnUpgradeIncreasedSFX.Unsubscribe<&AudioConfig::PlayUpgradeFeedback>(this);
  CurrencyManager::OnAnyCurrencySpentSFX.Unsubscribe<&AudioConfig::PlayItemBoughtFeedback>(this);
  CurrencyManager::OnNotEnoughMoneyToBuy.Unsubscribe<&AudioConfig::PlayCancelFeedback>(this);
  EnemyMemberPart::OnLightEnemyMemberPartHit.Unsubscribe<&AudioConfig::PlayLightEnemyFeedback>(this);
  EnemyMemberPart::OnHeavyEnemyMemberPartHit.Unsubscribe<&AudioConfig::PlayHeavyEnemyFeedback>(this);
  UIButtonFeedback::OnButtonClicSFX.Unsubscribe<&AudioConfig::PlayClicFeedback>(this);
  UIButtonFeedback::OnButtonCancelSFX.Unsubscribe<&AudioConfig::PlayCancelFeedback>(this);
}

void AudioConfig::PlaySFX(const Clip& sfx) {
  // Before Init the reference is empty and the sound is simply dropped.
  if (AudioManager* manager = m_audioManager.Get()) manager->PlaySFX(sfx);
}

void AudioConfig::PlayRandomizedSFX(const std::vector<Clip>& sfxList) {
  if (sfxList.empty()) return;
  // The upper bound has to be exclusive, because the result indexes the list directly: three clips
  // need 0, 1 or 2.
  const int index = m_random.Range(0, static_cast<int>(sfxList.size()));
  PlaySFX(sfxList[static_cast<std::size_t>(index)]);
}

void AudioConfig::PlayHitFeedback() { PlaySFX(m_playerHit); }
void AudioConfig::PlaySuccessfulStrike() { PlaySFX(m_succesfulStrike); }

void AudioConfig::PlayPerfectStrike() {
  // The perfect clip is layered over the ordinary one, so this event alone gives the full sound;
  // raising OnSuccessfulStrike for the same strike would play the ordinary clip twice.
  PlaySFX(m_succesfulStrike);
  PlaySFX(m_perfectStrike);
}

void AudioConfig::PlayMissedStrike() { PlaySFX(m_missedStrike); }

void AudioConfig::PlayGivenSFXFeedback(const Clip& sfx) {
  // The clip belongs to the sender, so an event that carries none is passed over here.
  if (sfx) PlaySFX(sfx);
}

void AudioConfig::PlayBreakComboFeedback() { PlaySFX(m_comboBreak); }
void AudioConfig::PlayUpgradeFeedback() { PlaySFX(m_upgradeSFX); }
void AudioConfig::PlayItemBoughtFeedback() { PlaySFX(m_buySFX); }
void AudioConfig::PlayCancelFeedback() { PlaySFX(m_cancelSFX); }
// Light and heavy hits draw from the same generator, so a draw for one moves the sequence on for
// the other. As the seed is fixed, the same order of hits on the same lists picks the same clips.
void AudioConfig::PlayLightEnemyFeedback() { PlayRandomizedSFX(m_enemyLightHitList); }
void AudioConfig::PlayHeavyEnemyFeedback() { PlayRandomizedSFX(m_enemyHeavyHitList); }
void AudioConfig::PlayClicFeedback() { PlaySFX(m_clicSFX); }

}  // namespace game
