#include "engine/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int ONE_SHOT_GROUP = 1;
constexpr int CHUNK_FRAMES = 1024;  // mixer buffer: about 23 ms at 44100 Hz

int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// ALSA prints its own lines ("ALSA lib pcm.c:... Unknown PCM default") straight to the terminal when
// there is no sound card, before SDL can say anything. SDL loads the library itself, later; loading it
// first and setting a silent error handler quiets them, and SDL's own error says what failed.
// No link to ALSA: a system without the library has no such lines to quiet.
extern "C" void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                                  const char* /*format*/, ...) {}

void QuietAlsa() {
#if defined(__linux__)  // ALSA is Linux's; elsewhere (the browser) nothing is loaded
  static const bool quieted = [] {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open: SDL uses it after
    if (!library) return false;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    return set && set(&IgnoreAlsaMessage) == 0;
  }();
  (void)quieted;
#endif
}

void NoSoundDevice(const char* reason) {
  Log::Info(std::string("AUDIO: no sound device: playing silent (") + reason + ")");
}

// Constant power: the angle runs from 0 (left) to a quarter turn (right).
Uint8 PanLevel(float gain) { return static_cast<Uint8>(std::clamp(gain, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

MixerAudioBackend::MixerAudioBackend() : m_limiter(AudioClip::SAMPLE_RATE) {
  Mix_SetPostMix(&MixerAudioBackend::LimitMix, this);
}

void MixerAudioBackend::LimitMix(void* backend, unsigned char* stream, int bytes) {
  // The mixer was opened in stereo floats with no change allowed: the stream is in that format.
  auto* self = static_cast<MixerAudioBackend*>(backend);
  const std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
  self->m_limiter.Process(reinterpret_cast<float*>(stream), frames);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    NoSoundDevice(SDL_GetError());
    return nullptr;
  }
  // No allowed changes: SDL converts to whatever the device wants, so every chunk keeps this format.
  if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_F32SYS, 2, CHUNK_FRAMES, nullptr, 0) != 0) {
    NoSoundDevice(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(MAX_SOURCES + ONE_SHOT_CHANNELS);
  Mix_ReserveChannels(MAX_SOURCES);  // never taken by a one-shot
  Mix_GroupChannels(MAX_SOURCES, MAX_SOURCES + ONE_SHOT_CHANNELS - 1, ONE_SHOT_GROUP);
  Mix_MasterVolume(MIX_MAX_VOLUME);  // the mixer keeps it across openings; a new listener starts at 1
  Log::Info(std::string("AUDIO: SDL_mixer open on driver ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : m_chunks) Mix_FreeChunk(converted->chunk);  // the samples are ours
  m_chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const AudioClip& clip) {
  const auto found = m_chunks.find(&clip);
  if (found != m_chunks.end()) return found->second->chunk;
  auto converted = std::make_unique<Converted>();
  converted->samples.resize(clip.FrameCount() * 2);
  for (std::size_t frame = 0; frame < clip.FrameCount(); ++frame) {
    converted->samples[frame * 2] = clip.Sample(frame, 0);
    converted->samples[frame * 2 + 1] = clip.Sample(frame, clip.Channels() - 1);
  }
  converted->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted->samples.data()),
                                       static_cast<Uint32>(converted->samples.size() * sizeof(float)));
  Mix_Chunk* chunk = converted->chunk;
  m_chunks.emplace(&clip, std::move(converted));
  return chunk;
}

void MixerAudioBackend::Prepare(const AudioClip& clip) { ChunkOf(clip); }

void MixerAudioBackend::Play(std::int32_t source, const Ref<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->FrameCount() == 0) return;
  Mix_Chunk* chunk = ChunkOf(*clip);
  if (!chunk) return;
  if (source >= MAX_SOURCES) {  // beyond the reserved channels it plays like a one-shot
    PlayOneShot(source, clip, volume, 0.0f);
    return;
  }
  Mix_HaltChannel(source);
  Mix_Volume(source, MixerVolume(volume));
  Mix_PlayChannel(source, chunk, loop ? -1 : 0);
}

void MixerAudioBackend::Stop(std::int32_t source) {
  if (source >= 0 && source < MAX_SOURCES) Mix_HaltChannel(source);
}

void MixerAudioBackend::PlayOneShot(std::int32_t /*source*/, const Ref<const AudioClip>& clip, float volume, float pan) {
  if (!clip || clip->FrameCount() == 0) return;
  Mix_Chunk* chunk = ChunkOf(*clip);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(ONE_SHOT_GROUP);
  if (channel < 0) channel = Mix_GroupOldest(ONE_SHOT_GROUP);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MixerVolume(volume));  // before it starts, so no sample plays at the old volume
  // Halting removed the channel's previous panning; this one lasts until the one-shot ends.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  Mix_SetPanning(channel, PanLevel(std::cos(angle)), PanLevel(std::sin(angle)));
  Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioBackend::SetVolume(std::int32_t source, float volume) {
  if (source >= 0 && source < MAX_SOURCES) Mix_Volume(source, MixerVolume(volume));
}

bool MixerAudioBackend::IsPlaying(std::int32_t source) const {
  return source >= 0 && source < MAX_SOURCES && Mix_Playing(source) != 0;
}

void MixerAudioBackend::SetListenerVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

}  // namespace engine
