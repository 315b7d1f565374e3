/*
 * Both events lead to Restart, the one place that touches the output. An announced multiplier is
 * first looked up in the authored list, while a combo break and the first frame take the front
 * entry.
 */
#include "game/audio/DynamicMusic.h"

#include "engine/audio/AudioSource.h"
#include "game/economy/ComboManager.h"
#include "game/ui/hud/UIManager.h"

namespace game {

void DynamicMusic::OnEnabled() {
  Listen<&DynamicMusic::UpdateMusic>(UIManager::OnUpdatedMultiplierValue);
  Listen<&DynamicMusic::ResetMusic>(ComboManager::OnComboBreak);
}

void DynamicMusic::OnFirstFrame() { ResetMusic(); }

engine::Ref<const engine::AudioClip> DynamicMusic::GetMusicByMultiplierValue(float multiplier) const {
  for (const DynamicMusicData& entry : m_dynamicMusicList) {
    if (entry.m_multiplierValue == multiplier) return entry.m_music;
  }
  return nullptr;
}

engine::Ref<const engine::AudioClip> DynamicMusic::GetLowestStageMusic() const {
  if (m_dynamicMusicList.empty()) return nullptr;
  // Compares no values, so the list has to be authored with its lowest stage first.
  return m_dynamicMusicList.front().m_music;
}

void DynamicMusic::UpdateMusic(const std::string& /*comboText*/, float multiplierValue) {
  const engine::Ref<const engine::AudioClip> clip = GetMusicByMultiplierValue(multiplierValue);
  // No match leaves the current track playing: with entries for 1 and 5, an announced 3 or 5.5
  // changes nothing.
  if (clip) Restart(clip);
}

void DynamicMusic::ResetMusic() {
  // Without an entry there is no lowest stage: the output is left as it is rather than stopped.
  if (m_dynamicMusicList.empty()) return;
  Restart(GetLowestStageMusic());
}

void DynamicMusic::Restart(const engine::Ref<const engine::AudioClip>& clip) {
  engine::AudioSource* output = m_musicAudioSource.Get();
  if (!output) return;
  output->Stop();
  output->SetClip(clip);
  output->Play();
}

}  // namespace game
