#pragma once
// Reads and checks every authored data file of a data folder (see Content.h for the files) and
// resolves what one file names in another: the spawn points' enemy kinds, the catalogue's weapon
// model keys. The first fault throws engine::DataError naming the file, the JSON path of the field
// and the reason; nothing is written and no scene object is made, so a bad file loses nothing.
// Beyond the types, it checks what the game relies on: unique names, positive speeds, sizes and
// lifetimes, curves with keys in ascending time, ascending scoring thresholds with the first above 0,
// a perfect zone inside the hit zone, spawn points and level enemies beyond the weapon's reach, level
// speeds above the road's, and bounded counts of levels and of enemies in a level.
// The same checks read a folder's files, texts already in memory (a checker), or documents parsed
// once and read many times (a fuzzer, which replaces one file at a time); the last two may leave the
// sound unmade. Every way asks for a file's document when its turn comes (a file or a text is
// parsed then; a document parsed before keeps its fault for then), so that the first fault is the
// same whichever way the files came.
#include <array>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/content/Content.h"
#include "app/content/ContentOverride.h"
#include "app/content/SoundsLoader.h"
#include "engine/data/DataError.h"

namespace app {

class ContentLoader {
public:
  static constexpr const char* ENEMIES_FILENAME = "enemies.json";
  static constexpr const char* SPAWNING_FILENAME = "spawning.json";
  static constexpr const char* SCORING_FILENAME = "scoring.json";
  static constexpr const char* SETTINGS_FILENAME = "settings.json";
  static constexpr const char* WORLD_FILENAME = "world.json";
  static constexpr const char* LEVELS_FILENAME = "levels.json";
  static constexpr const char* SPRITES_FILENAME = "sprites.json";
  // Every file the loader reads, the other loaders' included.
  static const std::array<const char*, 11> FILE_NAMES;

  // A data folder's texts: file name (one of FILE_NAMES) -> the file's bytes.
  using Texts = std::map<std::string, std::string>;
  // One file's text parsed: its JSON, or the DataError the parse threw (fault set).
  struct Document {
    nlohmann::json json;
    std::exception_ptr fault;
  };
  // A data folder's documents: file name (one of FILE_NAMES) -> the file parsed.
  using Documents = std::map<std::string, Document>;

  // The files' texts as Read, the clips made; each override replaces its field in its file's
  // document before any reader sees it, and a fault the readers find in a value set names the override.
  static Content Load(const std::filesystem::path& contentDir, const std::vector<ContentOverride>& overrides = {});
  // A designer's check of a folder: every fault found, in the order the files are read, each with the
  // value at its path as JSON (empty when the path names no value: a missing field, a whole file).
  // Each file is read on past the faults of its fields (engine::DataFaults) and of its keys; a fault a
  // reader raises itself ends that file's reading, and says so when the file is checked against
  // another with faults, whose stand-in values may have caused it.
  struct Check {
    std::vector<engine::DataError> faults;
    std::vector<std::string> values;  // one per fault
  };
  static Check CheckFolder(const std::filesystem::path& contentDir, const std::vector<ContentOverride>& overrides = {});
  // The same check of a folder's texts (Read's), naming the files as in `contentDir`.
  static Check CheckTexts(const Texts& texts, const std::filesystem::path& contentDir);
  // Every file of FILE_NAMES; DataError for the first that cannot be read (missing, no regular
  // file, too large).
  static Texts ReadFolder(const std::filesystem::path& contentDir);
  // The content of a folder's texts; errors name the files as in `contentDir`. A file absent from
  // `texts` is refused as a missing file is, when its turn comes.
  static Content Read(const Texts& texts, const std::filesystem::path& contentDir, SoundsLoader::Clips clips);
  // One file's text parsed; `file` names it in the fault.
  static Document Parse(std::string_view text, const std::filesystem::path& file);
  // The content of a folder's documents, as Read of the texts they were parsed from (the errors
  // naming the files as in `contentDir`, which must be the folder Parse was given).
  static Content Read(const Documents& documents, const std::filesystem::path& contentDir, SoundsLoader::Clips clips);
};

}  // namespace app
