// Clips made from recipes: their lengths, pitch and sweeps heard as zero crossings, envelopes that
// start and end in silence, a mix that never leaves [-1, 1], music of the exact length whose loop has
// no seam, and note patterns read from text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NotePattern.h"
#include "engine/audio/SoundSynthesizer.h"

namespace {

using engine::AudioClip;
using engine::Waveform;

constexpr int RATE = AudioClip::SAMPLE_RATE;

// Upward zero crossings in [from, to) frames: a tone of f Hz has about f per second.
int Crossings(const AudioClip& clip, std::size_t from, std::size_t to) {
  int crossings = 0;
  // Starting one past "from" keeps the look back at frame i - 1 inside the range. An empty range,
  // or one of a single frame, counts 0.
  for (std::size_t i = from + 1; i < to; ++i) {
    // One side of the test includes 0, so a wave that lands exactly on 0 while rising is counted
    // once: -0.1, 0, 0.1 is one crossing. Silence counts none, and neither does a tone's first
    // rise out of 0.
    if (clip.Sample(i - 1, 0) < 0.0f && clip.Sample(i, 0) >= 0.0f) ++crossings;
  }
  return crossings;
}

// Builds a layer with these five values and leaves the delay, lowpass and envelope at the defaults
// of ToneLayer; a test that needs others sets them on the result.
engine::ToneLayer Tone(Waveform wave, float startHz, float endHz, float duration, float gain = 0.5f) {
  engine::ToneLayer layer;
  layer.wave = wave;
  layer.startFrequency = startHz;
  layer.endFrequency = endHz;
  layer.duration = duration;
  layer.gain = gain;
  return layer;
}

TEST(SoundSynthesizer, AToneOfEveryWaveSoundsAtItsPitch) {
  for (const Waveform wave : {Waveform::SINE, Waveform::SQUARE, Waveform::TRIANGLE, Waveform::SAW}) {
    engine::EffectRecipe recipe{"tone", {Tone(wave, 440.0f, 440.0f, 1.0f)}};
    const auto clip = engine::SoundSynthesizer().Effect(recipe);
    EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(RATE));
    // The tolerance of 2 covers the cycles at the two edges of the clip, where a rise may start at
    // 0 or be cut off and so go uncounted.
    EXPECT_NEAR(Crossings(*clip, 0, clip->FrameCount()), 440, 2) << static_cast<int>(wave);
  }
}

TEST(SoundSynthesizer, ASweepGlidesFromItsStartToItsEndFrequency) {
  engine::EffectRecipe recipe{"sweep", {Tone(Waveform::SINE, 200.0f, 800.0f, 1.0f)}};
  const auto clip = engine::SoundSynthesizer().Effect(recipe);
  // A tenth of a second is short enough for the pitch to stay near its end value. A straight glide
  // from 200 to 800 Hz would average 230 Hz over the first tenth, 23 cycles, and 770 Hz over the
  // last, 77 cycles; both fit the tolerances below.
  const std::size_t tenth = RATE / 10;
  EXPECT_NEAR(Crossings(*clip, 0, tenth), 21, 3) << "about 200 Hz at the start";
  EXPECT_NEAR(Crossings(*clip, clip->FrameCount() - tenth, clip->FrameCount()), 77, 4) << "about 800 Hz at the end";
}

TEST(SoundSynthesizer, AnEffectLastsUntilItsLastLayerOrItsLengthAndStartsAndEndsSilent) {
  // With the delay set next, this layer sounds from 0.3 s to 0.5 s, well after the 0.1 s sine of
  // the recipe has ended, so it decides where the layers end.
  engine::ToneLayer late = Tone(Waveform::NOISE, 0.0f, 0.0f, 0.2f);
  late.delay = 0.3f;
  late.lowpass = 2000.0f;
  // The three times, 0.01, 0.05 and 0.05 s, add up to 0.11 s and fit into the layer's 0.2 s
  // without being shortened.
  late.envelope = {0.01f, 0.05f, 0.5f, 0.05f};
  struct Case {
    const char* name;
    float length;
    double seconds;
  };
  // The later of the two ends counts. A length of 0 leaves it to the layers: max(0.1, 0.3 + 0.2) =
  // 0.5 s. A length of 0.8 s reaches past them and adds 0.3 s of silence.
  for (const Case& c : {Case{"the layers", 0.0f, 0.5}, Case{"a longer length", 0.8f, 0.8}}) {
    engine::EffectRecipe recipe{"burst", {Tone(Waveform::SINE, 300.0f, 300.0f, 0.1f), late}, c.length};
    const auto clip = engine::SoundSynthesizer().Effect(recipe);
    EXPECT_NEAR(clip->LengthSeconds(), c.seconds, 1e-4) << c.name;
    EXPECT_EQ(engine::SoundSynthesizer::FrameCount(recipe), clip->FrameCount()) << c.name << ": known without making it";
    EXPECT_EQ(clip->Sample(0, 0), 0.0f) << c.name << ": the attack starts at 0";
    // The end of the late layer in both cases. In the first it is also the end of the clip, so the
    // same frame must then be exactly 0; in the second it lies inside the clip, where a value
    // close to 0 is enough.
    const std::size_t layerEnd = static_cast<std::size_t>(0.5 * RATE);
    EXPECT_LT(std::fabs(clip->Sample(layerEnd - 1, 0)), 0.01f) << c.name << ": the release ends at 0";
    EXPECT_EQ(clip->Sample(clip->FrameCount() - 1, 0), 0.0f) << c.name;
  }
}

TEST(SoundSynthesizer, EnvelopePartsFarLongerThanTheirLayerAreFittedToIt) {
  // The last two values aim at float overflow: 3e38 is just below the largest float, so adding two
  // such parts in float gives infinity, and scaling by that could turn samples into NaN.
  for (const float seconds : {2.0f, 1e30f, 3e38f}) {
    engine::ToneLayer layer = Tone(Waveform::TRIANGLE, 880.0f, 880.0f, 0.3f);
    layer.envelope = {seconds, seconds, 0.5f, seconds};
    const engine::EffectRecipe recipe{"long envelope", {layer}};
    const auto clip = engine::SoundSynthesizer().Effect(recipe);
    EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(0.3 * RATE)) << seconds;
    // This check catches NaN as well as loud samples, because a comparison with NaN is false.
    for (std::size_t i = 0; i < clip->FrameCount(); ++i) ASSERT_LE(std::fabs(clip->Sample(i, 0)), 1.0f) << seconds;
  }
}

TEST(SoundSynthesizer, LayersLouderThanFullScaleAreClampedAndTheSameRecipeGivesTheSameSamples) {
  // The two equal squares add up to about 2 at full gain even before the noise joins in, so the
  // mix must be limited.
  engine::EffectRecipe recipe{"loud", {Tone(Waveform::SQUARE, 100.0f, 100.0f, 0.2f, 1.0f),
                                       Tone(Waveform::SQUARE, 100.0f, 100.0f, 0.2f, 1.0f),
                                       Tone(Waveform::NOISE, 0.0f, 0.0f, 0.2f, 1.0f)}};
  const auto first = engine::SoundSynthesizer().Effect(recipe);
  // A second synthesizer makes the same recipe again. The equality below holds only if the noise
  // layer repeats too, so its random values may not depend on earlier calls or on the instance.
  const auto second = engine::SoundSynthesizer().Effect(recipe);
  float peak = 0.0f;
  for (std::size_t i = 0; i < first->FrameCount(); ++i) {
    peak = std::max(peak, std::fabs(first->Sample(i, 0)));
    ASSERT_EQ(first->Sample(i, 0), second->Sample(i, 0)) << i;
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.99f) << "clamped, not scaled down";
}

// Turns pattern text into a voice. The text must be valid, because the parsed result is used right
// after the check. The step count is passed on beside the notes since rests leave no note behind:
// "A3 . C4 -" has 4 steps but 2 notes.
engine::MusicVoice Voice(const std::string& notes, float stepBeats, Waveform wave = Waveform::SQUARE) {
  std::string error;
  const auto pattern = engine::NotePattern::Parse(notes, error);
  EXPECT_TRUE(pattern) << error;
  engine::MusicVoice voice;
  voice.wave = wave;
  voice.stepBeats = stepBeats;
  voice.pattern = pattern->notes;
  voice.patternSteps = pattern->steps;
  return voice;
}

TEST(SoundSynthesizer, ATrackHasItsExactLengthRestsAreSilentAndItsRepeatIsAnExactCopy) {
  engine::MusicRecipe track;
  track.tempo = 120.0f;  // half a second per beat
  track.bars = 4;        // 16 beats: 8 s
  // The first pattern lasts 4 steps of 1 beat. The second lasts 4 steps of half a beat, so it runs
  // twice in the same 4 beats.
  track.voices = {Voice("A3 . C4 -", 1.0f), Voice("E5 E5 . E5", 0.5f, Waveform::TRIANGLE)};
  const auto clip = engine::SoundSynthesizer().Music(track);
  ASSERT_EQ(clip->FrameCount(), static_cast<std::size_t>(8 * RATE));
  EXPECT_EQ(engine::SoundSynthesizer::FrameCount(track), clip->FrameCount());
  // Beat 1 rests in the first voice, and the second voice's step 3 (beat 1 to 1.5) too.
  for (std::size_t i = RATE / 2 + 10; i < RATE * 3 / 4 - 10; ++i) ASSERT_EQ(clip->Sample(i, 0), 0.0f) << i;
  // Both patterns repeat every 4 beats (2 s): every later 2 s are the first 2 s again.
  for (std::size_t i = 0; i < static_cast<std::size_t>(2 * RATE); ++i) {
    // The 8 s hold four rounds of 2 s; the second and the last are compared with the first. Exact
    // equality means that neither the wave's phase nor the track's end may change how a round
    // sounds.
    ASSERT_EQ(clip->Sample(i, 0), clip->Sample(i + 2 * RATE, 0)) << i;
    ASSERT_EQ(clip->Sample(i, 0), clip->Sample(i + 6 * RATE, 0)) << i;
  }
}

TEST(SoundSynthesizer, ANoteThatWouldOutlastTheTrackIsCutAtItsEnd) {
  engine::MusicRecipe track;
  track.tempo = 60.0f;
  track.bars = 1;  // 4 s
  track.voices = {Voice("C4 - - - - -", 1.0f)};  // 6 beats: longer than the track
  const auto clip = engine::SoundSynthesizer().Music(track);
  EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(4 * RATE));
  EXPECT_EQ(engine::SoundSynthesizer::FrameCount(track), clip->FrameCount());
  // C4 is 261.6 Hz, about 1046 cycles in 4 s. A note that stopped a second early would miss some
  // 262 of them, far more than the tolerance.
  EXPECT_NEAR(Crossings(*clip, 0, clip->FrameCount()), 4 * 262, 8) << "C4 sounds the whole track";
}

TEST(NotePattern, ReadsNotesHoldsRestsAndBars) {
  struct Case {
    const char* text;
    std::int32_t steps;
    std::vector<engine::Note> notes;  // (step, steps, frequency)
  };
  // Bar lines take no step. In "A4 - - | . A5" the first note holds steps 0 to 2, the rest is step
  // 3 and A5 is step 4, which makes 5 steps. Spaces at either end are skipped too.
  const Case cases[] = {
      {"A4", 1, {{0, 1, 440.0f}}},
      {"A4 - - | . A5", 5, {{0, 3, 440.0f}, {4, 1, 880.0f}}},
      {"C4 Bb3 F#2", 3, {{0, 1, 261.626f}, {1, 1, 233.082f}, {2, 1, 92.499f}}},
      {"  . .  C0  ", 3, {{2, 1, 16.352f}}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = engine::NotePattern::Parse(c.text, error);
    ASSERT_TRUE(parsed) << c.text << ": " << error;
    EXPECT_EQ(parsed->steps, c.steps) << c.text;
    ASSERT_EQ(parsed->notes.size(), c.notes.size()) << c.text;
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_EQ(parsed->notes[i].step, c.notes[i].step) << c.text << " note " << i;
      EXPECT_EQ(parsed->notes[i].steps, c.notes[i].steps) << c.text << " note " << i;
      EXPECT_NEAR(parsed->notes[i].frequency, c.notes[i].frequency, 0.01f) << c.text << " note " << i;
    }
  }
}

TEST(NotePattern, RefusesWhatIsNoPatternSayingWhichStep) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Messages count steps from 1, while Note::step counts from 0. A rest ends the note before it,
  // which is why the "-" in "A4 . -" has nothing to hold.
  const Case cases[] = {
      {"", "the pattern has no step"},
      {"| |", "the pattern has no step"},
      {"- A4", "step 1: \"-\" holds nothing (it must follow a note)"},
      {"A4 . -", "step 3: \"-\" holds nothing (it must follow a note)"},
      {"A4 H4", "step 2: \"H4\" is no note"},
      {"A9", "step 1: \"A9\" is no note"},
      {"C#", "step 1: \"C#\" is no note"},
      {"Cx4", "step 1: \"Cx4\" is no note"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::NotePattern::Parse(c.text, error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // message may go on after the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << ": " << error;
  }
}

}  // namespace
