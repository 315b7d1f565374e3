#pragma once
// Reads and checks sounds.json, synthesizes every clip it describes (or, for a check, names an empty
// clip after each), and resolves the sound map, the footsteps and the music to those clips. The file holds:
//   effects   named recipes of layered tones, sweeps and noise bursts (engine/audio/SoundRecipe.h)
//   tracks    named music tracks: tempo, bars and voices with note patterns (engine/audio/NotePattern.h)
//   soundMap  the effect played for each event of the sound map, the two lists of landing sounds, the
//             effect output's volume and the half-width of the road that a landing's pan spans
//   footsteps the footsteps clip and its volume
//   music     the title, first-stage and second-stage tracks, their volume and the crossfade's values
// The first fault throws engine::DataError with the file, the JSON path and the reason. Beyond the
// types it checks what playing relies on: unique names, audible frequencies, positive durations, a
// pattern that fills its track a whole number of times (so the loop has no seam), the two stage
// tracks of the same tempo and length (so they play in step), every name used being defined, and
// no more sound in all than the start can make (5 minutes; 16 layers or voices a sound at most).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/content/Content.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/data/DataFaults.h"

namespace app {

class SoundsLoader {
public:
  static constexpr const char* SOUNDS_FILENAME = "sounds.json";

  struct Recipes {
    std::vector<engine::EffectRecipe> effects;
    std::vector<engine::MusicRecipe> tracks;
  };

  // SYNTHESIZED: every clip is made from its recipe. SILENT: every clip is empty (no frame) and named
  // as its recipe; the checks are the same (the stage tracks' lengths are known from the recipes),
  // so that a file can be checked without the cost of making its sound, but the clips play nothing.
  enum class Clips { SYNTHESIZED, SILENT };

  static Content::Sounds Load(const std::filesystem::path& file);  // recipes, synthesized clips and their uses
  // The same from the file's text; `fileName` names it in errors.
  static Content::Sounds Read(std::string_view text, const std::string& fileName, Clips clips);
  // Already parsed; with `faults`, read for a check (engine::DataFaults), which reads on past faults.
  static Content::Sounds FromDocument(const nlohmann::json& document, const std::string& fileName, Clips clips,
                                      engine::DataFaults* faults = nullptr);
  static Recipes ReadRecipes(const std::filesystem::path& file);  // the checked recipes only
  static Recipes ReadRecipes(std::string_view text, const std::string& fileName);
  // Every clip of the recipes: the effects first, then the tracks, in file order.
  static std::vector<std::unique_ptr<engine::AudioClip>> Synthesize(const Recipes& recipes);
};

}  // namespace app
