#pragma once
// AudioSource: one audio output on a scene object. It has a clip, a volume (0 to 1) and a loop flag;
// Play starts the clip from its beginning (restarting it if it plays), Stop ends it, PlayOneShot plays
// another clip once over whatever the source plays (one-shots are never cut by Play or Stop, like a
// struck bell). What is heard goes through the scene's AudioSystem and its listener volume; in a
// scene without one the source is silent and never playing. Disabling the source stops its clip.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
  void SetClip(Ref<const AudioClip> clip) { m_clip = clip; }  // takes effect at the next Play
  const Ref<const AudioClip>& Clip() const { return m_clip; }
  void SetVolume(float volume);  // clamped to [0, 1]; applies at once to the clip that plays
  float Volume() const { return m_volume; }
  void SetLoop(bool loop) { m_loop = loop; }  // takes effect at the next Play
  bool Loop() const { return m_loop; }

  void Play();  // the clip from its beginning; nothing without a clip
  void Stop();  // the clip; one-shots play on
  // At Volume() x scale, panned from -1 (left) to 1 (right).
  void PlayOneShot(const Ref<const AudioClip>& clip, float volumeScale = 1.0f, float pan = 0.0f);
  bool IsPlaying() const;  // the clip (not the one-shots) is playing

  std::int32_t SourceId() const { return m_sourceId; }  // the system's number for it; -1: none

protected:
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

private:
  Ref<const AudioClip> m_clip;
  float m_volume = 1.0f;
  bool m_loop = false;
  AudioSystem* m_system = nullptr;  // the scene's, which outlives every component; nullptr: silent
  std::int32_t m_sourceId = -1;
};

}  // namespace engine
