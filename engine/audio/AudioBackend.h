#pragma once
// The narrow interface between the scene's AudioSystem and what makes sound (a device backend the
// front end hands in, such as engine/sdl's SDL_mixer one) or records it (the null backend). Sources are numbered by the system from 0. Each source has one voice for its
// clip (Play restarts it, Stop ends it) and any number of one-shots over it. Volumes are 0 to 1; the
// listener volume scales everything. A one-shot's pan is -1 (left) to 1 (right), 0 in the middle; a
// source's clip voice is not panned. Clips outlive the backend; Prepare readies a clip ahead of its
// first play, so that playing it during a run costs no allocation.
#include <cstdint>

#include "engine/scene/Ref.h"

namespace engine {

class AudioClip;

class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  virtual const char* Name() const = 0;  // for the log: "SDL_mixer", "null"
  virtual void Prepare(const AudioClip& /*clip*/) {}
  virtual void Play(std::int32_t source, const Ref<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(std::int32_t source) = 0;
  virtual void PlayOneShot(std::int32_t source, const Ref<const AudioClip>& clip, float volume, float pan) = 0;
  virtual void SetVolume(std::int32_t source, float volume) = 0;  // of the source's clip voice
  virtual bool IsPlaying(std::int32_t source) const = 0;           // the source's clip voice
  virtual void SetListenerVolume(float volume) = 0;
};

}  // namespace engine
