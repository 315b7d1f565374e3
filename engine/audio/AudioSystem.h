#pragma once
// The scene's audio: numbers the AudioSources, keeps the global listener volume (0 to 1, scaling all
// that is heard) and hands the sources' requests to one backend. Which backend is chosen once, when
// the system is installed: SDL_mixer for a program with a window, the null backend (silent, with the
// sound log the tests read) for headless play, and the null backend too when the mixer cannot open.
// The frame loop does not drive it: sources act when the game asks, and fades are the game's own
// volume changes on game time.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class AudioClip;
class NullAudioBackend;
class Scene;

enum class AudioOutput {
  NONE,   // the null backend: no device, a sound log
  MIXER,  // SDL_mixer (SDL_AUDIODRIVER=dummy opens it without a device)
};

class AudioSystem : public SceneSystem {
public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  // The scene's system; added with the given output if the scene has none yet (an existing one wins,
  // so a front end can choose before the authored scene is built).
  static AudioSystem& Install(Scene& scene, AudioOutput output);

  std::int32_t AddSource() { return m_nextSource++; }  // a new source's number
  void Preload(const AudioClip& clip) { m_backend->Prepare(clip); }

  float ListenerVolume() const { return m_listenerVolume; }
  void SetListenerVolume(float volume);  // clamped to [0, 1]

  AudioBackend& Backend() { return *m_backend; }
  const AudioBackend& Backend() const { return *m_backend; }
  // The sound log when the null backend is in use; nullptr with a device.
  const NullAudioBackend* SoundLog() const { return m_soundLog; }

private:
  std::unique_ptr<AudioBackend> m_backend;
  const NullAudioBackend* m_soundLog = nullptr;
  float m_listenerVolume = 1.0f;
  std::int32_t m_nextSource = 0;
};

}  // namespace engine
