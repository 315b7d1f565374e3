#include "game/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioConfig.h"
#include "game/core/GeneralEvents.h"
#include "game/progression/OptionsManager.h"

namespace game {

void AudioManager::OnCreated() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    GetScene().Destroy(*this);  // the component only; its object lives on
  }
  // Either way the sound map plays through the manager that survives.
  if (m_audioConfig) m_audioConfig->Init(*instance);
  // The flag alone, now: a sound button shown at load reads it before any first frame. The first
  // frame applies the option to the volume as before.
  if (instance == this) m_isMuted = OptionsManager::GetBooleanOption(PLAYER_PREF_AUDIO_OPTION);
}

void AudioManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void AudioManager::OnEnabled() { Listen<&AudioManager::Mute>(GeneralEvents::OnSoundOptionSwitched); }

void AudioManager::OnFirstFrame() { FetchAndApplyPlayerPrefOption(); }

void AudioManager::PlaySFX(const engine::Ref<const engine::AudioClip>& sfx, float pan) {
  if (engine::AudioSource* output = m_sfxAudioSource.Get()) output->PlayOneShot(sfx, 1.0f, pan);
}

void AudioManager::Mute() {
  m_isMuted = !m_isMuted;
  UpdateGameVolume();
  OptionsManager::SaveBooleanOption(PLAYER_PREF_AUDIO_OPTION, m_isMuted);
}

void AudioManager::FetchAndApplyPlayerPrefOption() {
  m_isMuted = OptionsManager::GetBooleanOption(PLAYER_PREF_AUDIO_OPTION);
  UpdateGameVolume();
}

void AudioManager::UpdateGameVolume() {
  if (engine::AudioSystem* audio = GetScene().GetSystem<engine::AudioSystem>()) {
    audio->SetListenerVolume(m_isMuted ? 0.0f : 1.0f);
  }
  engine::AudioSource* music = m_musicAudioSource.Get();
  if (!music) return;
  if (m_isMuted) {
    music->Stop();
  } else {
    music->Play();
  }
}

}  // namespace game
