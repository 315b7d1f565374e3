/*
 * Stands in for a sound device by logging requests and working out from the clock what would be
 * playing. Each request goes through Append, which counts it and writes it to the ring; Play and
 * Stop also update the source's voice, which IsPlaying later compares with real time. Entries puts
 * the ring back in order.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend(const Time& time, std::size_t capacity) : m_time(time), m_capacity(capacity) {
  m_ring.reserve(m_capacity);
  m_voices.reserve(16);
}

void NullAudioBackend::Append(std::int32_t source, Action action, const Ref<const AudioClip>& clip, float volume,
                              bool loop, float pan) {
  // LISTENER is -1 and has no voice, so its changes are counted apart from the sources' requests.
  if (source == LISTENER) {
    ++m_listenerChanges;
  } else {
    ++m_counts[static_cast<std::size_t>(action)];
  }
  // Counting comes first, so a log of capacity 0 still counts; returning here also avoids a modulo
  // by 0 below.
  if (m_capacity == 0) return;
  Entry entry{m_time.FrameCount(), source, action, clip, volume, loop, pan};
  if (m_ring.size() < m_capacity) {
    m_ring.push_back(std::move(entry));
    return;
  }
  // The full ring overwrites its oldest entry. With capacity 3, the fourth entry lands in slot 0
  // and m_next becomes 1, so Entries reads slots 1, 2, 0.
  m_ring[m_next] = std::move(entry);
  m_next = (m_next + 1) % m_capacity;
  ++m_dropped;
}

NullAudioBackend::Voice& NullAudioBackend::VoiceOf(std::int32_t source) {
  const auto index = static_cast<std::size_t>(source);
  // Growing may move the voices, so a reference from an earlier call must not be kept.
  if (index >= m_voices.size()) m_voices.resize(index + 1);
  return m_voices[index];
}

void NullAudioBackend::Play(std::int32_t source, const Ref<const AudioClip>& clip, float volume, bool loop) {
  Append(source, Action::PLAY, clip, volume, loop);
  Voice& voice = VoiceOf(source);
  voice.started = true;
  voice.loop = loop;
  voice.startRealTime = m_time.RealTime();
  // Without a clip the length is 0, so an unlooped voice is over at once.
  voice.length = clip ? clip->LengthSeconds() : 0.0;
}

void NullAudioBackend::Stop(std::int32_t source) {
  Append(source, Action::STOP, nullptr, 0.0f, false);
  VoiceOf(source).started = false;
}

void NullAudioBackend::PlayOneShot(std::int32_t source, const Ref<const AudioClip>& clip, float volume, float pan) {
  Append(source, Action::ONE_SHOT, clip, volume, false, pan);
}

void NullAudioBackend::SetVolume(std::int32_t source, float volume) { Append(source, Action::VOLUME, nullptr, volume, false); }

bool NullAudioBackend::IsPlaying(std::int32_t source) const {
  const auto index = static_cast<std::size_t>(source);
  if (source < 0 || index >= m_voices.size()) return false;
  const Voice& voice = m_voices[index];
  if (!voice.started) return false;
  return voice.loop || m_time.RealTime() - voice.startRealTime < voice.length;
}

void NullAudioBackend::SetListenerVolume(float volume) { Append(LISTENER, Action::VOLUME, nullptr, volume, false); }

std::vector<NullAudioBackend::Entry> NullAudioBackend::Entries() const {
  std::vector<Entry> ordered;
  ordered.reserve(m_ring.size());
  const std::size_t start = m_ring.size() < m_capacity ? 0 : m_next;
  for (std::size_t i = 0; i < m_ring.size(); ++i) ordered.push_back(m_ring[(start + i) % m_ring.size()]);
  return ordered;
}

std::vector<NullAudioBackend::Entry> NullAudioBackend::Entries(std::int32_t source) const {
  std::vector<Entry> all = Entries();
  std::vector<Entry> mine;
  for (Entry& entry : all) {
    if (entry.source == source) mine.push_back(std::move(entry));
  }
  return mine;
}

// Voices are left alone: a clip that is playing still counts as playing after the log is emptied.
void NullAudioBackend::Clear() {
  m_ring.clear();
  m_next = 0;
  m_dropped = 0;
  for (std::uint64_t& count : m_counts) count = 0;
  m_listenerChanges = 0;
}

}  // namespace engine
