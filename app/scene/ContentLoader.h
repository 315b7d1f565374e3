#pragma once
// Reads and checks every authored data file of a data folder (see Content.h for the files) and
// resolves what one file names in another: the spawn points' enemy kinds, the catalogue's weapon
// model keys. The first fault throws engine::DataError naming the file, the JSON path of the field
// and the reason; nothing is written and no scene object is made, so a bad file loses nothing.
// Beyond the types, it checks what the game relies on: unique names, positive speeds, sizes and
// lifetimes, curves with keys in ascending time, ascending scoring thresholds with the first above 0,
// a perfect zone inside the hit zone, spawn points beyond the weapon's reach.
#include <filesystem>

#include "app/scene/Content.h"

namespace app {

class ContentLoader {
public:
  static constexpr const char* ENEMIES_FILENAME = "enemies.json";
  static constexpr const char* SPAWNING_FILENAME = "spawning.json";
  static constexpr const char* SCORING_FILENAME = "scoring.json";
  static constexpr const char* SETTINGS_FILENAME = "settings.json";
  static constexpr const char* WORLD_FILENAME = "world.json";

  static Content Load(const std::filesystem::path& contentDir);  // the catalogue and the files above
};

}  // namespace app
