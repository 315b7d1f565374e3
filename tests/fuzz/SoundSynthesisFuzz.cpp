// Feeds any bytes to the sounds' reader as sounds.json and makes every clip of the recipes it
// accepts, which the content targets leave unmade. A refused file names a field of it; an accepted
// one makes a clip per recipe of the length the loader checked (SoundSynthesizer::FrameCount).
// Recipes of more than a minute in all (the shipped ones last 47 s) are read but not made, so that
// one input takes well under the time limit under the sanitizers; the loader allows five minutes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/content/SoundsLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/data/DataError.h"
#include "support/FuzzChecks.h"

namespace {

using fuzz::FuzzChecks;

constexpr const char* FILE_NAME = app::SoundsLoader::SOUNDS_FILENAME;

constexpr double LONGEST_MADE = 60.0;  // seconds of sound in all

void RequireMade(const engine::AudioClip& clip, std::size_t frames) {
  FuzzChecks::Require(clip.FrameCount() == frames, "a clip has the length its recipe gives (" + clip.GetName() + ")");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    FuzzChecks::SilenceLog();
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::SoundsLoader::Recipes recipes;
  try {
    recipes = app::SoundsLoader::ReadRecipes(text, FILE_NAME);
  } catch (const engine::DataError& error) {
    FuzzChecks::RequireNamedField(error, {{FILE_NAME, text}});
    return 0;
  }
  double seconds = 0.0;
  for (const engine::EffectRecipe& effect : recipes.effects) seconds += effect.LengthSeconds();
  for (const engine::MusicRecipe& track : recipes.tracks) seconds += track.LengthSeconds();
  if (seconds > LONGEST_MADE) return 0;
  const auto clips = app::SoundsLoader::Synthesize(recipes);
  FuzzChecks::Require(clips.size() == recipes.effects.size() + recipes.tracks.size(), "every recipe makes a clip");
  std::size_t at = 0;
  for (const engine::EffectRecipe& effect : recipes.effects) RequireMade(*clips[at++], engine::SoundSynthesizer::FrameCount(effect));
  for (const engine::MusicRecipe& track : recipes.tracks) RequireMade(*clips[at++], engine::SoundSynthesizer::FrameCount(track));
  return 0;
}
