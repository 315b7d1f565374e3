#pragma once
// The scene's audio: numbers the AudioSources, keeps the global listener volume (0 to 1, scaling all
// that is heard) and hands the sources' requests to one backend. The backend is handed in once, when
// the system is installed: the front end's device backend for a program with a window, the null
// backend (silent, with the sound log the tests read) for headless play, and the null backend too
// when the device cannot open.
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

class AudioSystem : public SceneSystem {
public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  // The scene's system; added with the given backend if the scene has none yet (an existing one wins
  // and `backend` is dropped, so a front end can choose before the authored scene is built). No
  // backend (headless, or a device that did not open): the null backend.
  static AudioSystem& Install(Scene& scene, std::unique_ptr<AudioBackend> backend = nullptr);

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
