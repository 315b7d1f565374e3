#pragma once
// What the program's tests share: running the real bladewood program, as a player or a script
// would, and reading and writing saves in a folder of the test's own, through the game's save system.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/AppInfo.h"
#include "game/progression/Catalogue.h"
#include "app/content/CatalogueLoader.h"
#include "game/progression/SaveSystem.h"
#include "support/TempDir.h"

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a program file (the built one, or an installed copy). environment: shell words put before
// the program, such as "env -u DISPLAY".
inline ProgramResult RunProgramFile(const std::string& program, const std::string& arguments,
                                    const std::string& environment = "") {
  TempDir streams;
  const std::filesystem::path errFile = streams.Path() / "stderr";
  const std::string command = environment + " " + program + " " + arguments + " 2>" + errFile.string();
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  for (std::size_t count; (count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    result.out.append(buffer.data(), count);
  }
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile, std::ios::binary);
  std::ostringstream text;
  text << err.rdbuf();
  result.err = text.str();
  return result;
}

inline ProgramResult RunBladewood(const std::string& arguments, const std::string& environment = "") {
  return RunProgramFile(BLADEWOOD_BINARY, arguments, environment);
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

// A stored report as the program at hand would write it for the same play: the program's version and
// the data's digest name the build and the data files, not the runs, and are taken from `written`
// (a release, or an edit of the data that plays the same, changes them alone). Everything else,
// the format included, stays as stored.
inline std::string WithBuildOf(std::string stored, const std::string& written) {
  for (const std::string key : {"\n  \"version\": ", "\n  \"content_sha256\": "}) {
    const std::size_t from = written.find(key);
    const std::size_t at = stored.find(key);
    if (from == std::string::npos || at == std::string::npos) continue;  // the comparison shows it
    const std::size_t end = stored.find('\n', at + 1);
    stored.replace(at, end - at, written.substr(from, written.find('\n', from + 1) - from));
  }
  return stored;
}

inline const std::filesystem::path& ShippedCatalogue() {
  static const std::filesystem::path file =
      std::filesystem::path(BLADEWOOD_CONTENT_DIR) / app::CatalogueLoader::CATALOGUE_FILENAME;
  return file;
}

// What a first start makes with the shipped catalogue.
inline game::GameState ShippedNewSave() {
  const game::Catalogue catalogue = app::CatalogueLoader::Load(ShippedCatalogue());
  game::GameState state;
  state.SetNewSave(*catalogue.m_shopData, *catalogue.m_upgradeData);
  return state;
}

inline void SaveIn(const std::filesystem::path& folder, const game::GameState& state, bool compressed) {
  engine::AppInfo::SetPersistentDataPath(folder);
  game::SaveSystem::Save(state, compressed);
  engine::AppInfo::ResetPersistentDataPath();
}

// Reads the save in a folder as the game would, in either form.
inline game::GameState LoadFrom(const std::filesystem::path& folder) {
  engine::AppInfo::SetPersistentDataPath(folder);
  game::GameState state = game::SaveSystem::Load();
  engine::AppInfo::ResetPersistentDataPath();
  return state;
}

// The files of a folder whose names start with the prefix.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

}  // namespace testing_support
