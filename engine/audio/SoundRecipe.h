#pragma once
// The recipes clips are synthesized from, as the data files author them (the game ships no
// recordings). An effect is a few layers mixed together, each a tone, a sweep (the frequency glides
// from its start to its end) or a noise burst, shaped by an envelope. A music track is voices playing
// note patterns at one tempo for a whole number of bars; it loops without a seam. Times are seconds,
// frequencies hertz, gains and levels 0 to 1.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { SINE, SQUARE, TRIANGLE, SAW, NOISE };

// Attack from 0 to full, decay to the sustain level, hold, and release to 0 at the sound's end.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;  // level held after the decay
  float release = 0.01f;
};

struct ToneLayer {
  Waveform wave = Waveform::SINE;
  float startFrequency = 440.0f;  // NOISE: not used
  float endFrequency = 440.0f;    // equal to the start: a steady tone; else a sweep
  float delay = 0.0f;             // from the start of the clip
  float duration = 0.1f;          // above 0; the release ends within it
  float gain = 0.5f;
  float lowpass = 0.0f;  // cut-off of a one-pole low-pass filter in hertz; 0: none
  Envelope envelope;
};

struct EffectRecipe {
  std::string name;
  std::vector<ToneLayer> layers;  // the clip lasts until the last layer ends
  float length = 0.0f;  // seconds the clip lasts at least (silence after the layers): a loop's period

  // Seconds the clip lasts: `length`, or until the last layer ends when that is later.
  double LengthSeconds() const {
    double seconds = length;
    for (const ToneLayer& layer : layers) seconds = std::max(seconds, static_cast<double>(layer.delay) + layer.duration);
    return seconds;
  }
};

// One note of a pattern: from `step` for `steps` steps of its voice.
struct Note {
  std::int32_t step = 0;
  std::int32_t steps = 1;
  float frequency = 440.0f;
};

struct MusicVoice {
  Waveform wave = Waveform::SQUARE;
  float gain = 0.2f;
  float stepBeats = 0.5f;  // length of one pattern step in beats
  float lowpass = 0.0f;
  Envelope envelope;          // of every note
  std::vector<Note> pattern;  // repeated until the track's end
  std::int32_t patternSteps = 0;  // the pattern's length in steps, rests included
};

struct MusicRecipe {
  std::string name;
  float tempo = 120.0f;  // beats per minute
  std::int32_t bars = 8;
  std::int32_t beatsPerBar = 4;
  std::vector<MusicVoice> voices;

  double LengthSeconds() const { return static_cast<double>(bars) * beatsPerBar * 60.0 / tempo; }
};

}  // namespace engine
