/*
 * Sets up the scene's single audio system around one backend and passes the clamped listener
 * volume on to it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Scene.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : m_backend(std::move(backend)), m_soundLog(dynamic_cast<const NullAudioBackend*>(m_backend.get())) {}

AudioSystem& AudioSystem::Install(Scene& scene, std::unique_ptr<AudioBackend> backend) {
  if (AudioSystem* existing = scene.GetSystem<AudioSystem>()) return *existing;
  if (!backend) backend = std::make_unique<NullAudioBackend>(scene.GetTime());
  return scene.AddSystem<AudioSystem>(std::move(backend));
}

void AudioSystem::SetListenerVolume(float volume) {
  m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  m_backend->SetListenerVolume(m_listenerVolume);
}

}  // namespace engine
