#pragma once
// Reads the catalogue (data/catalogue.json) and checks what the game relies on: ids unique among the
// shop's items and among the upgrades, category names unique, exactly one free item per category,
// at least one step per track, recovery times above 0, one range track, one recovery track and one
// extra-health upgrade. Any fault throws CatalogueError naming the file, the field and the reason.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/DataFaults.h"
#include "game/progression/Catalogue.h"

namespace app {

class CatalogueLoader {
public:
  static constexpr const char* CATALOGUE_FILENAME = "catalogue.json";  // in the data folder

  static game::Catalogue Load(const std::filesystem::path& file);                    // reads and checks the file
  static game::Catalogue Parse(std::string_view text, const std::string& fileName);  // fileName: for errors only
  // Already parsed; with `faults`, read for a check (engine::DataFaults), which reads on past faults.
  static game::Catalogue FromDocument(const nlohmann::json& document, const std::string& fileName,
                                      engine::DataFaults* faults = nullptr);
};

}  // namespace app
