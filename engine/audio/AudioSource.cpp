/*
 * Turns a source's requests into calls on the scene's audio backend, under the number that
 * OnCreated takes from the AudioSystem. Starting a sound needs an active, enabled source, while
 * stopping and volume changes skip that check. With no system, m_system stays null and requests
 * reach no backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

void AudioSource::OnCreated() {
  m_system = GetScene().GetSystem<AudioSystem>();
  if (!m_system) return;
  m_sourceId = m_system->AddSource();
  if (m_clip) m_system->Preload(*m_clip);
}

void AudioSource::OnDisabled() {
  // Asking first keeps an idle source from adding a STOP to the sound log.
  if (m_system && m_system->Backend().IsPlaying(m_sourceId)) m_system->Backend().Stop(m_sourceId);
}

void AudioSource::OnDestroyed() { m_system = nullptr; }

void AudioSource::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == m_volume) return;
  m_volume = volume;
  if (m_system) m_system->Backend().SetVolume(m_sourceId, m_volume);
}

void AudioSource::Play() {
  if (!m_system || !m_clip || !IsActiveAndEnabled()) return;
  m_system->Backend().Play(m_sourceId, m_clip, m_volume, m_loop);
}

void AudioSource::Stop() {
  if (m_system) m_system->Backend().Stop(m_sourceId);
}

void AudioSource::PlayOneShot(const Ref<const AudioClip>& clip, float volumeScale, float pan) {
  if (!m_system || !clip || !IsActiveAndEnabled()) return;
  // The product is clamped, not the scale: volume 0.5 at scale 3 gives 1.5, sent as 1.
  m_system->Backend().PlayOneShot(m_sourceId, clip, std::clamp(m_volume * volumeScale, 0.0f, 1.0f),
                                  std::clamp(pan, -1.0f, 1.0f));
}

bool AudioSource::IsPlaying() const { return m_system && m_system->Backend().IsPlaying(m_sourceId); }

}  // namespace engine
