#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

namespace engine {

namespace {

constexpr double RATE = AudioClip::SAMPLE_RATE;
constexpr float PI = 3.14159265358979f;

// Envelope parts may outlast their sound (they are fitted to it): a count of frames no memory holds
// saturates instead of leaving the range of the conversion.
constexpr double MOST_FRAMES = 1e18;
std::size_t Frames(double seconds) {
  return static_cast<std::size_t>(std::clamp(std::round(seconds * RATE), 0.0, MOST_FRAMES));
}

// Sine of a phase in turns [0, 1): a parabola with one correction step, within 0.1 % of the sine.
inline float FastSine(float phase) {
  const float x = (phase < 0.5f ? phase : phase - 1.0f) * 2.0f * PI;  // [-pi, pi)
  constexpr float B = 4.0f / PI;
  constexpr float C = -4.0f / (PI * PI);
  const float y = B * x + C * x * std::fabs(x);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

template <Waveform WAVE>
inline float WaveAt(float phase, std::uint32_t& noise) {
  if constexpr (WAVE == Waveform::SINE) return FastSine(phase);
  if constexpr (WAVE == Waveform::SQUARE) return phase < 0.5f ? 1.0f : -1.0f;
  if constexpr (WAVE == Waveform::TRIANGLE) return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
  if constexpr (WAVE == Waveform::SAW) return 2.0f * phase - 1.0f;
  if constexpr (WAVE == Waveform::NOISE) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return static_cast<float>(noise) * (2.0f / 4294967295.0f) - 1.0f;
  }
  return 0.0f;
}

// What one shaped sound is made of: the piece shared by the effects' layers and the music's notes.
struct Sound {
  Waveform wave = Waveform::SINE;
  float startHz = 440.0f;
  float endHz = 440.0f;
  float gain = 0.5f;
  float lowpass = 0.0f;
  Envelope envelope;
};

// The running state of one sound as its samples are made.
struct Voice {
  float phase = 0.0f;     // turns
  double increment = 0.0;  // turns per sample
  double ratio = 1.0;      // of the increment per sample: a sweep
  float smoothing = 1.0f;  // of the low-pass filter
  float filtered = 0.0f;
  std::uint32_t noise = 1;
  float level = 0.0f;  // envelope before the release, times the gain
  float fade = 1.0f;   // the release
};

// Adds samples [from, to) with the envelope's level and fade each moving by a fixed step: the
// envelope is linear between its corners, so the loop holds no branch on it.
template <Waveform WAVE, bool FILTERED, bool SWEEP>
void AddSegment(float* target, std::size_t from, std::size_t to, Voice& voice, float levelStep, float fadeStep) {
  float phase = voice.phase;
  float filtered = voice.filtered;
  float level = voice.level;
  float fade = voice.fade;
  double increment = voice.increment;
  for (std::size_t i = from; i < to; ++i) {
    const float raw = WaveAt<WAVE>(phase, voice.noise);
    // The filter is a chain from sample to sample, the slowest part of the loop: only when asked.
    if constexpr (FILTERED) {
      filtered += voice.smoothing * (raw - filtered);
    } else {
      filtered = raw;
    }
    target[i] += filtered * level * fade;
    level += levelStep;
    fade += fadeStep;
    phase += static_cast<float>(increment);
    if (phase >= 1.0f) phase -= 1.0f;
    if constexpr (SWEEP) increment *= voice.ratio;
  }
  voice.phase = phase;
  voice.filtered = filtered;
  voice.level = level;
  voice.fade = fade;
  voice.increment = increment;
}

// Adds `frames` samples of the sound to `target`, the envelope fitted to `frames`: attack from 0 to
// full, decay to the sustain level, hold, with the release as a ramp to 0 over the last frames.
template <Waveform WAVE, bool FILTERED, bool SWEEP>
void AddWave(float* target, std::size_t frames, const Sound& sound, std::uint32_t seed) {
  const std::size_t attack = std::min(frames, Frames(sound.envelope.attack));
  const std::size_t decay = std::min(frames - attack, Frames(sound.envelope.decay));
  const std::size_t release = std::min(frames, Frames(sound.envelope.release));
  const std::size_t releaseStart = frames - release;
  const float gain = sound.gain;
  const float sustain = sound.envelope.sustain * gain;

  Voice voice;
  voice.noise = 0x9E3779B9u ^ (seed * 2654435761u);
  if (voice.noise == 0) voice.noise = 1;
  voice.increment = sound.startHz / RATE;
  // A sweep glides geometrically, the way pitch is heard: the same ratio per sample.
  if (SWEEP && frames > 1) voice.ratio = std::pow(sound.endHz / sound.startHz, 1.0 / static_cast<double>(frames - 1));
  if (FILTERED) voice.smoothing = 1.0f - std::exp(-2.0f * PI * sound.lowpass / static_cast<float>(RATE));
  // The release reaches 0 on the sound's last sample, so nothing clicks where it stops.
  const float fadeSpan = release > 1 ? static_cast<float>(release - 1) : 1.0f;
  const float fadeStep = release > 1 ? -1.0f / fadeSpan : 0.0f;

  // The corners of the envelope, in order; between two of them level and fade are both linear.
  std::size_t corners[] = {attack, attack + decay, releaseStart, frames};
  std::sort(std::begin(corners), std::end(corners));  // a short sound's release may begin in its attack
  std::size_t at = 0;
  for (const std::size_t corner : corners) {
    const std::size_t end = std::max(at, corner);
    if (end == at) continue;
    float levelStep = 0.0f;
    if (at < attack) {
      voice.level = gain * static_cast<float>(at) / static_cast<float>(attack);
      levelStep = gain / static_cast<float>(attack);
    } else if (at < attack + decay) {
      voice.level = gain + (sustain - gain) * static_cast<float>(at - attack) / static_cast<float>(decay);
      levelStep = (sustain - gain) / static_cast<float>(decay);
    } else {
      voice.level = sustain;
    }
    voice.fade = at < releaseStart ? 1.0f : release > 1 ? 1.0f - static_cast<float>(at - releaseStart) / fadeSpan : 0.0f;
    AddSegment<WAVE, FILTERED, SWEEP>(target, at, end, voice, levelStep, at < releaseStart ? 0.0f : fadeStep);
    at = end;
  }
}

template <bool FILTERED, bool SWEEP>
void AddWaveOf(float* target, std::size_t frames, const Sound& sound, std::uint32_t seed) {
  switch (sound.wave) {
    case Waveform::SINE: AddWave<Waveform::SINE, FILTERED, SWEEP>(target, frames, sound, seed); break;
    case Waveform::SQUARE: AddWave<Waveform::SQUARE, FILTERED, SWEEP>(target, frames, sound, seed); break;
    case Waveform::TRIANGLE: AddWave<Waveform::TRIANGLE, FILTERED, SWEEP>(target, frames, sound, seed); break;
    case Waveform::SAW: AddWave<Waveform::SAW, FILTERED, SWEEP>(target, frames, sound, seed); break;
    case Waveform::NOISE: AddWave<Waveform::NOISE, FILTERED, SWEEP>(target, frames, sound, seed); break;
  }
}

// Adds the sound to `out` from frame `first` for `length` seconds, cut at the buffer's end.
void AddSound(std::vector<float>& out, std::size_t first, double length, const Sound& sound, std::uint32_t seed) {
  if (first >= out.size()) return;
  const std::size_t frames = std::min(Frames(length), out.size() - first);
  if (frames == 0) return;
  float* target = out.data() + first;
  const bool sweep = sound.wave != Waveform::NOISE && sound.startHz != sound.endHz;
  if (sound.lowpass > 0.0f) {
    if (sweep) AddWaveOf<true, true>(target, frames, sound, seed);
    else AddWaveOf<true, false>(target, frames, sound, seed);
  } else {
    if (sweep) AddWaveOf<false, true>(target, frames, sound, seed);
    else AddWaveOf<false, false>(target, frames, sound, seed);
  }
}

// The mix, clamped to [-1, 1], as 16-bit samples: half the memory of floats, and at start-up half
// the pages to fault in. `out` holds at least as many samples as `mix`.
void ToInt16(const std::vector<float>& mix, std::int16_t* out) {
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // Rounded by truncating a value kept above 0: no library call, and the loop vectorizes.
    const float shifted = std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f + 32768.5f;
    out[i] = static_cast<std::int16_t>(static_cast<std::int32_t>(shifted) - 32768);
  }
}


// Beats after which every voice's pattern starts again together: the least common multiple of the
// pattern lengths, if it divides the track, else the whole track. Lengths are counted in 1/64 beats.
double RepeatBeats(const MusicRecipe& recipe, double totalBeats) {
  constexpr double UNIT = 64.0;
  std::int64_t period = 1;
  for (const MusicVoice& voice : recipe.voices) {
    if (voice.patternSteps <= 0 || voice.stepBeats <= 0.0f) continue;
    const double units = voice.patternSteps * static_cast<double>(voice.stepBeats) * UNIT;
    const auto whole = static_cast<std::int64_t>(std::llround(units));
    if (whole <= 0 || std::fabs(units - static_cast<double>(whole)) > 1e-6) return totalBeats;
    period = std::lcm(period, whole);
    if (static_cast<double>(period) >= totalBeats * UNIT) return totalBeats;
  }
  const double beats = static_cast<double>(period) / UNIT;
  const double repeats = totalBeats / beats;
  return std::fabs(repeats - std::round(repeats)) < 1e-9 ? beats : totalBeats;
}

}  // namespace

std::size_t SoundSynthesizer::FrameCount(const EffectRecipe& recipe) { return Frames(recipe.LengthSeconds()); }

std::size_t SoundSynthesizer::FrameCount(const MusicRecipe& recipe) { return Frames(recipe.LengthSeconds()); }

std::unique_ptr<AudioClip> SoundSynthesizer::Effect(const EffectRecipe& recipe) {
  std::vector<float>& samples = m_mix;
  samples.assign(FrameCount(recipe), 0.0f);
  std::uint32_t seed = 1;
  for (const ToneLayer& layer : recipe.layers) {
    const Sound sound{layer.wave, layer.startFrequency, layer.endFrequency, layer.gain, layer.lowpass, layer.envelope};
    AddSound(samples, Frames(layer.delay), layer.duration, sound, seed++);
  }
  std::vector<std::int16_t> clip(samples.size());
  ToInt16(samples, clip.data());
  return std::make_unique<AudioClip>(recipe.name, 1, std::move(clip));
}

std::unique_ptr<AudioClip> SoundSynthesizer::Music(const MusicRecipe& recipe) {
  const std::size_t totalFrames = FrameCount(recipe);
  const double secondsPerBeat = 60.0 / recipe.tempo;
  const double totalBeats = static_cast<double>(recipe.bars) * recipe.beatsPerBar;
  // When all the patterns start again together before the end, the rest of the track is a copy of
  // what came before: it is made once and copied, which halves the start-up cost of most tracks.
  const double repeatBeats = RepeatBeats(recipe, totalBeats);
  const std::size_t repeatFrames = std::min(totalFrames, Frames(repeatBeats * secondsPerBeat));
  std::vector<float>& samples = m_mix;
  samples.assign(repeatFrames, 0.0f);
  // One voice at a time: its notes follow one another without overlapping, so a note already made
  // sits alone at its first place in the voice's buffer and a repeat of it is a plain copy.
  std::vector<float>& voiceSamples = m_voice;
  if (voiceSamples.size() < repeatFrames) voiceSamples.resize(repeatFrames, 0.0f);
  std::uint32_t seed = 1;
  for (const MusicVoice& voice : recipe.voices) {
    if (voice.patternSteps <= 0 || voice.stepBeats <= 0.0f) continue;
    std::map<std::tuple<float, std::size_t>, std::size_t> firstPlace;  // (pitch, frames) -> first frame
    const double patternBeats = voice.patternSteps * static_cast<double>(voice.stepBeats);
    for (double repeat = 0.0; repeat < repeatBeats; repeat += patternBeats) {
      for (const Note& note : voice.pattern) {
        const double startBeat = repeat + note.step * static_cast<double>(voice.stepBeats);
        if (startBeat >= repeatBeats) break;
        const double beats = std::min(note.steps * static_cast<double>(voice.stepBeats), repeatBeats - startBeat);
        const std::size_t first = Frames(startBeat * secondsPerBeat);
        if (first >= repeatFrames) break;
        // Cut where the next step begins, so that rounding never lets two notes of a voice overlap.
        const std::size_t next = std::min(repeatFrames, Frames((startBeat + beats) * secondsPerBeat));
        const std::size_t frames = next > first ? next - first : 0;
        if (frames == 0) continue;
        const auto [place, fresh] = firstPlace.try_emplace({note.frequency, frames}, first);
        if (fresh) {
          const Sound sound{voice.wave, note.frequency, note.frequency, voice.gain, voice.lowpass, voice.envelope};
          AddSound(voiceSamples, first, static_cast<double>(frames) / RATE, sound, seed++);
        } else {
          std::copy_n(voiceSamples.begin() + static_cast<std::ptrdiff_t>(place->second), frames,
                      voiceSamples.begin() + static_cast<std::ptrdiff_t>(first));
        }
      }
    }
    // Mixed in and cleared in one pass: the buffer is all zero again for the next voice.
    for (std::size_t i = 0; i < repeatFrames; ++i) {
      samples[i] += voiceSamples[i];
      voiceSamples[i] = 0.0f;
    }
  }
  std::vector<std::int16_t> clip(totalFrames);
  ToInt16(samples, clip.data());
  for (std::size_t at = repeatFrames; repeatFrames > 0 && at < totalFrames; at += repeatFrames) {
    const std::size_t count = std::min(repeatFrames, totalFrames - at);
    std::copy_n(clip.begin(), count, clip.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return std::make_unique<AudioClip>(recipe.name, 1, std::move(clip));
}

}  // namespace engine
