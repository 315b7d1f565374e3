#pragma once
// The audio backend of headless play: makes no sound and keeps the sound log, what each source was
// asked to do (start its clip, stop, play a one-shot, change volume) with the clip, the volume, a
// one-shot's pan and the frame, plus the listener volume's changes (source LISTENER). Tests read the log.
// The log is a ring of fixed capacity reserved when the backend is made, so a run appends without
// allocating; once full, the oldest entries give way (Dropped() counts them).
// A source's clip counts as playing from its start until Stop, or for the clip's length in real time
// unless it loops.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Ref.h"

namespace engine {

class Time;

class NullAudioBackend : public AudioBackend {
public:
  static constexpr std::int32_t LISTENER = -1;               // the source of listener-volume entries
  static constexpr std::size_t DEFAULT_CAPACITY = 1 << 15;  // entries

  enum class Action { PLAY, STOP, ONE_SHOT, VOLUME };
  struct Entry {
    std::uint64_t frame = 0;  // Time::FrameCount() when it was asked (the first frame is 1; 0 before it)
    std::int32_t source = 0;  // the AudioSource's SourceId(), or LISTENER
    Action action = Action::PLAY;
    Ref<const AudioClip> clip;  // PLAY and ONE_SHOT
    float volume = 0.0f;        // the volume asked (VOLUME on LISTENER: the listener volume)
    bool loop = false;          // PLAY
    float pan = 0.0f;           // ONE_SHOT: -1 left to 1 right
  };

  explicit NullAudioBackend(const Time& time, std::size_t capacity = DEFAULT_CAPACITY);

  const char* Name() const override { return "null"; }
  void Play(std::int32_t source, const Ref<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(std::int32_t source) override;
  void PlayOneShot(std::int32_t source, const Ref<const AudioClip>& clip, float volume, float pan) override;
  void SetVolume(std::int32_t source, float volume) override;
  bool IsPlaying(std::int32_t source) const override;
  void SetListenerVolume(float volume) override;

  // The log, oldest first (copies: for tests and tools, not for the frame path).
  std::vector<Entry> Entries() const;
  std::vector<Entry> Entries(std::int32_t source) const;
  std::size_t Dropped() const { return m_dropped; }
  // Requests of one kind since the backend was made (or cleared), dropped ones included; LISTENER's
  // volume changes are counted apart, by ListenerChanges().
  std::uint64_t Count(Action action) const { return m_counts[static_cast<std::size_t>(action)]; }
  std::uint64_t ListenerChanges() const { return m_listenerChanges; }
  void Clear();

private:
  struct Voice {
    bool started = false;
    bool loop = false;
    double startRealTime = 0.0;
    double length = 0.0;  // seconds
  };

  void Append(std::int32_t source, Action action, const Ref<const AudioClip>& clip, float volume, bool loop,
              float pan = 0.0f);
  Voice& VoiceOf(std::int32_t source);

  const Time& m_time;
  std::vector<Entry> m_ring;  // capacity fixed at construction
  std::size_t m_capacity = 0;
  std::size_t m_next = 0;     // where the next entry goes once the ring is full
  std::size_t m_dropped = 0;
  std::uint64_t m_counts[4] = {};
  std::uint64_t m_listenerChanges = 0;
  std::vector<Voice> m_voices;  // by source; grows only when a new source first plays
};

}  // namespace engine
