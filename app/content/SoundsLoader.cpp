/*
 * Turns the JSON of the sound file into effect and track recipes, the recipes into audio clips,
 * and the file's named uses into references to those clips. Recipes are read and checked first,
 * with effects ahead of tracks, and the clips and their frame counts are listed in that same
 * order. The uses are resolved last, because they look clips up by name and compare two of them by
 * frame count. A caller can also stop at the recipes, or have clips without samples when only the
 * file's content is to be checked.
 */
#include "app/content/SoundsLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NotePattern.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/data/DataDocument.h"
#include "engine/data/DataField.h"
#include "engine/data/UniqueKeys.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using Field = engine::DataField;

constexpr float HIGHEST_FREQUENCY = engine::AudioClip::SAMPLE_RATE / 2.0f;  // hertz: above it a tone folds back
constexpr float LONGEST_EFFECT = 10.0f;   // seconds: longer effects would slow the start
constexpr float LONGEST_TRACK = 120.0f;   // seconds
constexpr double LONGEST_IN_ALL = 300.0;  // seconds of every effect and track together
constexpr std::size_t MOST_LAYERS = 16;   // of an effect, and voices of a track
constexpr float HIGHEST_TEMPO = 1000.0f;  // beats a minute
constexpr std::int32_t MOST_BEATS = 1024; // bars of a track, beats of a bar, beats of a step
constexpr std::int32_t MOST_MULTIPLIER = 100;  // the scoring table's multipliers stay below it
constexpr float FASTEST_CROSSFADE = 1000.0f;   // shares of the volume a second
constexpr float WIDEST_PAN = 1000.0f;          // world units

float Fraction(const Field& field) { return field.Float(0.0f, 1.0f); }

// A delay or an envelope's part: no longer than the longest track.
float Seconds(const Field& field) { return field.Float(0.0f, LONGEST_TRACK); }

// The fallback is returned as given, without the range check a written value gets.
float OptionalSeconds(const Field& parent, const char* key, float fallback) {
  return parent.Has(key) ? Seconds(parent[key]) : fallback;
}

// The upper bound is exclusive, so PositiveFloat is given the largest float and the limit is
// tested here: a frequency of exactly half the sample rate is refused.
float Frequency(const Field& field) {
  const float value = field.PositiveFloat(std::numeric_limits<float>::max());
  if (value >= HIGHEST_FREQUENCY) {
    field.Fail(field.Json().dump() + " is out of range: must be above 0 and below " +
               std::to_string(static_cast<int>(HIGHEST_FREQUENCY)) + " Hz");
  }
  return value;
}

engine::Waveform ReadWave(const Field& field) {
  const std::string name = field.Text();
  if (name == "sine") return engine::Waveform::SINE;
  if (name == "square") return engine::Waveform::SQUARE;
  if (name == "triangle") return engine::Waveform::TRIANGLE;
  if (name == "saw") return engine::Waveform::SAW;
  if (name == "noise") return engine::Waveform::NOISE;
  // No return follows, so this relies on Fail never coming back. A new waveform needs its line
  // above and its name in this message.
  field.Fail("unknown wave \"" + name + "\" (expected sine, square, triangle, saw or noise)");
}

// Optional, like each of its keys: a missing envelope is a short click-free attack and release.
engine::Envelope ReadEnvelope(const Field& parent) {
  engine::Envelope envelope;
  if (!parent.Has("envelope")) return envelope;
  const Field field = parent["envelope"];
  // Each part falls back on the default of engine::Envelope, so an envelope with only "attack"
  // changes the attack and keeps the other three. Sustain is a share in 0..1, while the others are
  // seconds.
  envelope.attack = OptionalSeconds(field, "attack", envelope.attack);
  envelope.decay = OptionalSeconds(field, "decay", envelope.decay);
  if (field.Has("sustain")) envelope.sustain = Fraction(field["sustain"]);
  envelope.release = OptionalSeconds(field, "release", envelope.release);
  return envelope;
}

// Returns 0 when the key is missing. A written value must be above 0, so 0 can't be mistaken for
// one the file asked for.
float ReadLowpass(const Field& parent) {
  if (!parent.Has("lowpass")) return 0.0f;
  return Frequency(parent["lowpass"]);
}

// The caller passes the same `claimed` for the names that must differ from one another; `what`
// only words the message for an empty name.
std::string ReadName(const Field& field, engine::UniqueKeys& claimed, const std::string& what) {
  std::string name = field.Text();
  if (name.empty()) field.Fail("a " + what + " needs a name");
  claimed.Claim("\"" + name + "\"", field, "the name");
  return name;
}

// "frequency": one number (a steady tone) or [start, end] (a sweep); not used by noise.
void ReadFrequency(const Field& layerField, engine::ToneLayer& layer) {
  // Noise without the key keeps the layer's default frequencies. When noise does have one, it is
  // still read and checked like that of a tone.
  if (layer.wave == engine::Waveform::NOISE && !layerField.Has("frequency")) return;
  const Field field = layerField["frequency"];
  if (field.Json().is_array()) {
    // Checked before the ends are indexed below. The start may be above the end, which gives a
    // falling sweep: [800, 200] is accepted as it stands.
    if (field.Json().size() != 2) field.Fail("a sweep is a list of 2 frequencies [start, end]");
    const std::vector<Field> ends = field.Elements();
    layer.startFrequency = Frequency(ends[0]);
    layer.endFrequency = Frequency(ends[1]);
  } else {
    layer.startFrequency = layer.endFrequency = Frequency(field);
  }
}

// Reads one effect and checks it as a whole after its layers are in, since its length depends on
// them. The "layers" field is kept so that faults of the whole list are reported there and not at
// a single layer.
engine::EffectRecipe ReadEffect(const Field& field, engine::UniqueKeys& names) {
  engine::EffectRecipe effect;
  effect.name = ReadName(field["name"], names, "sound");
  const Field layers = field["layers"];
  effect.length = OptionalSeconds(field, "length", 0.0f);
  for (const Field& layerField : layers.Elements()) {
    engine::ToneLayer layer;
    layer.wave = ReadWave(layerField["wave"]);
    ReadFrequency(layerField, layer);
    layer.delay = OptionalSeconds(layerField, "delay", 0.0f);
    // Only bounded by the longest track here; the tighter limit for effects is applied to the
    // whole effect below.
    layer.duration = layerField["duration"].PositiveFloat(LONGEST_TRACK);
    layer.gain = Fraction(layerField["gain"]);
    layer.lowpass = ReadLowpass(layerField);
    layer.envelope = ReadEnvelope(layerField);
    effect.layers.push_back(layer);
  }
  if (effect.layers.empty()) layers.Fail("a sound needs at least one layer");
  if (effect.layers.size() > MOST_LAYERS) layers.Fail("a sound has at most " + std::to_string(MOST_LAYERS) + " layers");
  // The recipe's computed length is tested, not the optional "length" key, which may be missing.
  // An effect of exactly 10 s passes.
  const double length = effect.LengthSeconds();
  if (length > LONGEST_EFFECT) {
    layers.Fail("the sound lasts " + std::to_string(length) + " s, more than the " +
                std::to_string(static_cast<int>(LONGEST_EFFECT)) + " s an effect may last");
  }
  return effect;
}

// `trackBeats` is the whole track in beats, not seconds, so whether a pattern fits doesn't depend
// on the tempo.
engine::MusicVoice ReadVoice(const Field& field, double trackBeats) {
  engine::MusicVoice voice;
  voice.wave = ReadWave(field["wave"]);
  voice.gain = Fraction(field["gain"]);
  const Field step = field["step"];
  voice.stepBeats = step.PositiveFloat(MOST_BEATS);
  voice.lowpass = ReadLowpass(field);
  voice.envelope = ReadEnvelope(field);
  const Field notes = field["notes"];
  std::string error;
  const std::optional<engine::NotePattern::Parsed> pattern = engine::NotePattern::Parse(notes.Text(), error);
  // Parse gives no pattern when the text is faulty and leaves the reason in `error`, which becomes
  // the fault of the "notes" field.
  if (!pattern) notes.Fail(error);
  voice.pattern = pattern->notes;
  voice.patternSteps = pattern->steps;
  // Steps times beats per step: 16 steps of 0.5 beats last 8 beats and fill a track of 32 beats 4
  // times. With 24 steps the pattern lasts 12 beats, 32 / 12 is about 2.67, and the voice is
  // refused.
  const double patternBeats = voice.patternSteps * static_cast<double>(voice.stepBeats);
  const double repeats = trackBeats / patternBeats;
  // The tolerance lets through steps a float can't hold exactly: 12 steps of a third of a beat
  // come to about 4.0000001 beats, so 32 beats give 7.9999998 repeats, which counts as 8. The
  // second test refuses a ratio so close to 0 that it would pass as a whole number of times,
  // namely zero.
  if (std::fabs(repeats - std::round(repeats)) > 1e-6 || std::round(repeats) < 1.0) {
    notes.Fail("the pattern lasts " + std::to_string(patternBeats) + " beats, which does not fill the track's " +
               std::to_string(trackBeats) + " beats a whole number of times");
  }
  return voice;
}

// Tempo, bars and beats per bar are read before the voices because each voice is fitted to the
// track's beats. A missing "beatsPerBar" keeps the recipe's default.
engine::MusicRecipe ReadTrack(const Field& field, engine::UniqueKeys& names) {
  engine::MusicRecipe track;
  track.name = ReadName(field["name"], names, "track");
  const Field tempo = field["tempo"];
  track.tempo = tempo.PositiveFloat(HIGHEST_TEMPO);
  const Field bars = field["bars"];
  track.bars = bars.Int32(1, MOST_BEATS);
  if (field.Has("beatsPerBar")) {
    const Field beats = field["beatsPerBar"];
    track.beatsPerBar = beats.Int32(1, MOST_BEATS);
  }
  // Tested before the voices are read; the fault is put on "bars" although the tempo and the beats
  // per bar also shape the length.
  if (track.LengthSeconds() > LONGEST_TRACK) {
    bars.Fail("the track lasts " + std::to_string(track.LengthSeconds()) + " s, more than the " +
              std::to_string(static_cast<int>(LONGEST_TRACK)) + " s a track may last");
  }
  const Field voices = field["voices"];
  for (const Field& voiceField : voices.Elements()) {
    // Bars times beats per bar: 12 bars of 3 beats give each voice 36 beats to fill.
    track.voices.push_back(ReadVoice(voiceField, static_cast<double>(track.bars) * track.beatsPerBar));
  }
  if (track.voices.empty()) voices.Fail("a track needs at least one voice");
  if (track.voices.size() > MOST_LAYERS) voices.Fail("a track has at most " + std::to_string(MOST_LAYERS) + " voices");
  return track;
}

// A name the file uses for a clip it defines.
Content::Sounds::Clip Use(const Content::Sounds& sounds, const Field& field) {
  const std::string name = field.Text();
  Content::Sounds::Clip clip = sounds.Find(name);
  // The lookup goes by the clips already in `sounds`, so they must be in place before a use is
  // read.
  if (!clip) field.Fail("no effect or track is named \"" + name + "\"");
  return clip;
}

std::vector<Content::Sounds::Clip> UseList(const Content::Sounds& sounds, const Field& field) {
  std::vector<Content::Sounds::Clip> clips;
  // Keeps the file's order and accepts a name given twice.
  for (const Field& element : field.Elements()) clips.push_back(Use(sounds, element));
  if (clips.empty()) field.Fail("the list needs at least one sound: a landing draws one of them");
  return clips;
}

// `frames`: the frame count of each clip of `sounds.clips`, in its order, made or not.
void ReadUses(const Field& root, const std::vector<std::size_t>& frames, Content::Sounds& sounds) {
  // Needs `sounds.clips` filled and `frames` in step with it; the stage comparison below picks one
  // by the index of the other.
  const Field map = root["soundMap"];
  sounds.successfulStrike = Use(sounds, map["successfulStrike"]);
  sounds.perfectStrike = Use(sounds, map["perfectStrike"]);
  sounds.missedStrike = Use(sounds, map["missedStrike"]);
  sounds.playerHit = Use(sounds, map["playerHit"]);
  sounds.comboBreak = Use(sounds, map["comboBreak"]);
  sounds.upgrade = Use(sounds, map["upgrade"]);
  sounds.buy = Use(sounds, map["buy"]);
  sounds.click = Use(sounds, map["click"]);
  sounds.cancel = Use(sounds, map["cancel"]);
  sounds.enemyLightHits = UseList(sounds, map["enemyLightHits"]);
  sounds.enemyHeavyHits = UseList(sounds, map["enemyHeavyHits"]);
  sounds.effectsVolume = Fraction(map["volume"]);
  sounds.panHalfWidth = map["panHalfWidth"].PositiveFloat(WIDEST_PAN);  // world units from the centre to a side

  const Field footsteps = root["footsteps"];
  sounds.footsteps = Use(sounds, footsteps["clip"]);
  sounds.footstepsVolume = Fraction(footsteps["volume"]);

  const Field music = root["music"];
  const Field firstStage = music["firstStage"];
  const Field secondStage = music["secondStage"];
  sounds.titleMusic = Use(sounds, music["title"]);
  sounds.firstStageMusic = Use(sounds, firstStage);
  sounds.secondStageMusic = Use(sounds, secondStage);
  // Both stages start together and the crossfade swaps which one is heard: of different lengths they
  // would drift apart at the first loop.
  const auto framesOf = [&](const Content::Sounds::Clip& clip) {
    for (std::size_t i = 0; i < sounds.clips.size(); ++i) {
      // Clips are matched by address, not by name, and the index found selects the frame count.
      if (sounds.clips[i].get() == clip.Get()) return frames[i];
    }
    return std::size_t{0};
  };
  // Frame counts come from `frames` and not from the clips, which may hold no samples. Naming one
  // track for both stages passes, as its count equals itself.
  if (framesOf(sounds.firstStageMusic) != framesOf(sounds.secondStageMusic)) {
    secondStage.Fail("the second stage must have the first stage's tempo and length, to play in step");
  }
  sounds.musicVolume = Fraction(music["volume"]);
  const Field multiplier = music["crossfadeAtMultiplier"];
  sounds.crossfadeAtMultiplier = multiplier.Int32(1, MOST_MULTIPLIER);
  sounds.crossfadeSpeed = music["crossfadeSpeed"].PositiveFloat(FASTEST_CROSSFADE);
}

// The order in which recipes are stored here, effects and then tracks in file order, is the order
// of the clips made from them.
SoundsLoader::Recipes ReadRecipesOf(const Field& root) {
  SoundsLoader::Recipes recipes;
  engine::UniqueKeys names;  // effects and tracks share one name space: the map names either
  for (const Field& effect : root["effects"].Elements()) recipes.effects.push_back(ReadEffect(effect, names));
  for (const Field& track : root["tracks"].Elements()) recipes.tracks.push_back(ReadTrack(track, names));
  // Everything is made at start: the whole must stay short enough for the start and the memory.
  double seconds = 0.0;
  // Counts every recipe, whether or not a use names it. Two tracks of 120 s and six effects of 10
  // s come to exactly 300 s and pass; a further effect is refused.
  for (const engine::EffectRecipe& effect : recipes.effects) seconds += effect.LengthSeconds();
  for (const engine::MusicRecipe& track : recipes.tracks) seconds += track.LengthSeconds();
  if (seconds > LONGEST_IN_ALL) {
    root.Fail("the sounds last " + std::to_string(static_cast<int>(seconds)) + " s in all, more than the " +
              std::to_string(static_cast<int>(LONGEST_IN_ALL)) + " s the start can make");
  }
  return recipes;
}

}  // namespace

SoundsLoader::Recipes SoundsLoader::ReadRecipes(const fs::path& file) {
  return ReadRecipes(engine::DataField::ReadFile(file), file.string());
}

// Stops at the recipes: the sound map, footsteps and music sections are not read, and unknown keys
// are therefore not looked for.
SoundsLoader::Recipes SoundsLoader::ReadRecipes(std::string_view text, const std::string& fileName) {
  const engine::DataDocument document(text, fileName);
  return ReadRecipesOf(document.Root());
}

// Makes one clip per recipe, effects before tracks. ReadUses depends on this order through the
// frame counts, and the branch without synthesis repeats it.
std::vector<std::unique_ptr<engine::AudioClip>> SoundsLoader::Synthesize(const Recipes& recipes) {
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  clips.reserve(recipes.effects.size() + recipes.tracks.size());
  engine::SoundSynthesizer synthesizer;
  for (const engine::EffectRecipe& effect : recipes.effects) clips.push_back(synthesizer.Effect(effect));
  for (const engine::MusicRecipe& track : recipes.tracks) clips.push_back(synthesizer.Music(track));
  return clips;
}

Content::Sounds SoundsLoader::Load(const fs::path& file) {
  return Read(engine::DataField::ReadFile(file), file.string(), Clips::SYNTHESIZED);
}

Content::Sounds SoundsLoader::Read(std::string_view text, const std::string& fileName, Clips clips) {
  return FromDocument(engine::DataField::Parse(text, fileName), fileName, clips);
}

// `parsed` is borrowed, so it must stay alive and unchanged during the call. Both ways of making
// clips give the same names in the same order, so the uses are resolved and checked alike.
Content::Sounds SoundsLoader::FromDocument(const nlohmann::json& parsed, const std::string& fileName, Clips clips,
                                           engine::DataFaults* faults) {
  const engine::DataDocument document = engine::DataDocument::Borrow(parsed, fileName, faults);
  const Field root = document.Root();
  const Recipes recipes = ReadRecipesOf(root);
  Content::Sounds sounds;
  std::vector<std::size_t> frames;
  if (clips == Clips::SYNTHESIZED) {
    sounds.clips = Synthesize(recipes);
    for (const auto& clip : sounds.clips) frames.push_back(clip->FrameCount());
  } else {
    for (const engine::EffectRecipe& effect : recipes.effects) {
      // The clip has its name but no samples: enough for a use to find it, without the cost of
      // synthesis.
      sounds.clips.push_back(std::make_unique<engine::AudioClip>(effect.name, 1, std::vector<std::int16_t>()));
      // The count is worked out from the recipe, since the empty clip can't tell it.
      frames.push_back(engine::SoundSynthesizer::FrameCount(effect));
    }
    for (const engine::MusicRecipe& track : recipes.tracks) {
      sounds.clips.push_back(std::make_unique<engine::AudioClip>(track.name, 1, std::vector<std::int16_t>()));
      frames.push_back(engine::SoundSynthesizer::FrameCount(track));
    }
  }
  ReadUses(root, frames, sounds);
  // Comes after every other read: the call is given no list of known keys, so it has to go by what
  // was read before it. Read a new key above this line.
  document.RejectUnknownKeys();
  return sounds;
}

}  // namespace app
