/*
 * Event handlers either restart the two outputs at once or only arm a fade; OnFrame then moves
 * both volumes through UpdateCrossfade until the progress passes 1. m_isInZone is set when a
 * forward fade starts and lets a single combo break undo it.
 */
#include "game/audio/CrossfadingMusic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/economy/ComboManager.h"
#include "game/ui/hud/UIManager.h"

namespace game {

void CrossfadingMusic::OnEnabled() {
  Listen<&CrossfadingMusic::UpdateMusic>(UIManager::OnUpdatedMultiplierValue);
  Listen<&CrossfadingMusic::StartInGameMusic>(GameManager::OnGameStart);
  Listen<&CrossfadingMusic::Reset>(GameManager::OnGameOver);
  Listen<&CrossfadingMusic::RevertToPreviousStage>(ComboManager::OnComboBreak);
}

void CrossfadingMusic::OnFirstFrame() { Reset(); }

void CrossfadingMusic::OnFrame() { UpdateCrossfade(); }

// The fade state is cleared too, because a fade still under way would overwrite these volumes on
// the next frame.
void CrossfadingMusic::Reset() {
  m_interpolationValue = 0.0f;
  m_crossfadeState = CrossfadeType::NONE;
  m_isInZone = false;
  if (engine::AudioSource* first = m_defaultAudioSource.Get()) {
    first->Stop();
    first->SetClip(m_mainMenuMusic);
    first->SetVolume(m_audioVolume);
    first->Play();
  }
  if (engine::AudioSource* second = m_secondaryAudioSource.Get()) {
    second->Stop();
    second->SetVolume(0.0f);
  }
}

// Sets no volume on the first output and leaves the fade state alone, relying on an earlier Reset
// for both.
void CrossfadingMusic::StartInGameMusic() {
  if (engine::AudioSource* first = m_defaultAudioSource.Get()) {
    first->Stop();
    first->SetClip(m_firstStageMusic);
    first->Play();
  }
  if (engine::AudioSource* second = m_secondaryAudioSource.Get()) {
    second->Stop();
    second->SetVolume(0.0f);
    second->Play();
  }
}

void CrossfadingMusic::StartCrossfade(CrossfadeType type) {
  m_interpolationValue = 0.0f;
  m_crossfadeState = type;
  m_isInZone = true;
}

void CrossfadingMusic::UpdateMusic(const std::string& /*comboText*/, float multiplierValue) {
  // The whole part, by dropping the fraction: 5.0 and 5.5 both count as 5, 4.99 as 4. A multiplier
  // beyond 32 bits cannot equal any authored value.
  const float whole = std::trunc(multiplierValue);
  // The negated test also turns away NaN, which fails the comparison, before the cast.
  if (!(std::fabs(whole) < 2147483648.0f)) return;
  if (static_cast<std::int32_t>(whole) == m_comboToCrossfade) StartCrossfade(CrossfadeType::FORWARD);
}

void CrossfadingMusic::RevertToPreviousStage() {
  if (!m_isInZone) return;
  StartCrossfade(CrossfadeType::BACKWARDS);
  // Must follow StartCrossfade, which sets the flag; left true, the next combo break would start
  // the backward fade again.
  m_isInZone = false;
}

void CrossfadingMusic::UpdateCrossfade() {
  if (m_crossfadeState == CrossfadeType::NONE) return;
  const float t = std::clamp(m_interpolationValue, 0.0f, 1.0f);
  // With m_audioVolume 0.5 and t 0.25, a forward fade gives the outputs 0.375 and 0.125, a
  // backward one 0.125 and 0.375.
  const float towardsSecond = m_crossfadeState == CrossfadeType::FORWARD ? t : 1.0f - t;
  if (engine::AudioSource* first = m_defaultAudioSource.Get()) first->SetVolume(m_audioVolume * (1.0f - towardsSecond));
  if (engine::AudioSource* second = m_secondaryAudioSource.Get()) second->SetVolume(m_audioVolume * towardsSecond);
  m_interpolationValue += GetTime().DeltaTime() * m_crossfadeSpeed;
  if (m_interpolationValue > 1.0f) m_crossfadeState = CrossfadeType::NONE;
}

}  // namespace game
