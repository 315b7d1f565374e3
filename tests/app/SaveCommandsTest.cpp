#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "engine/device/AppInfo.h"
#include "game/progression/Catalogue.h"
#include "game/progression/CatalogueLoader.h"
#include "game/progression/SaveSystem.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::RunBladewood;
using testing_support::TempDir;

std::string Read(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

game::GameState NewSave() {
  const game::Catalogue catalogue =
      game::CatalogueLoader::Load(fs::path(BLADEWOOD_CONTENT_DIR) / game::CatalogueLoader::CATALOGUE_FILENAME);
  game::GameState state;
  state.SetNewSave(*catalogue.m_shopData, *catalogue.m_upgradeData);
  return state;
}

game::GameState Played() {
  game::GameState state = NewSave();
  state.m_hardCurrency = 4321;
  state.m_bestScore = 876.0f;
  state.UnlockItem(2);
  return state;
}

// The save commands run in folders the test fills itself, through the game's own save system.
struct SaveCommands : ::testing::Test {
  TempDir dir;
  fs::path SavePath() const { return dir.Path() / "config.yox"; }
  std::string DataDir() const { return " --data-dir " + dir.Path().string(); }

  void Store(const game::GameState& state, bool compressed) {
    engine::AppInfo::SetPersistentDataPath(dir.Path());
    game::SaveSystem::Save(state, compressed);
    engine::AppInfo::ResetPersistentDataPath();
  }
  game::GameState Load() {
    engine::AppInfo::SetPersistentDataPath(dir.Path());
    game::GameState state = game::SaveSystem::Load();
    engine::AppInfo::ResetPersistentDataPath();
    return state;
  }
  std::vector<fs::path> Files(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }
};

TEST_F(SaveCommands, ShowPrintsThePlainDocumentWhicheverFormIsStored) {
  for (const bool compressed : {true, false}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    Store(Played(), compressed);
    const std::string stored = Read(SavePath());
    // Both spellings of the folder option.
    for (const std::string& line : {"save show" + DataDir(), DataDir() + " save show"}) {
      const ProgramResult result = RunBladewood(line);
      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.out, game::SaveSystem::RawSerialize(Played())) << line;
      EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(Read(SavePath()), stored) << "showing changes nothing";
  }
}

TEST_F(SaveCommands, ShowRefusesWhenThereIsNothingToShow) {
  const struct {
    const char* name;
    const char* stored;  // nullptr: no file
    const char* says;
  } cases[] = {
      {"an empty folder", nullptr, "there is no save to show"},
      {"an unreadable file", "neither gzip nor XML", "reads in neither form"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(SavePath());
    if (c.stored) std::ofstream(SavePath(), std::ios::binary) << c.stored;
    const ProgramResult result = RunBladewood("save show" + DataDir());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(SavePath().string()), std::string::npos) << result.err;
    EXPECT_EQ(fs::exists(SavePath()), c.stored != nullptr) << "nothing is made or moved";
    if (c.stored) {
      EXPECT_EQ(Read(SavePath()), c.stored);
    }
  }
}

TEST_F(SaveCommands, ResetKeepsTheOldSaveAsideAndWritesANewOne) {
  const std::string played = game::SaveSystem::ObfuscateSerialize(Played());
  const struct {
    const char* name;
    std::string stored;  // empty: no file
  } cases[] = {
      {"a save", played},
      {"an unreadable file", "neither gzip nor XML"},
      {"no save", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& file : Files("config.yox")) fs::remove(file);
    if (!c.stored.empty()) std::ofstream(SavePath(), std::ios::binary) << c.stored;

    const ProgramResult result = RunBladewood("save reset" + DataDir());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Load(), NewSave());
    EXPECT_EQ(Read(SavePath()).substr(0, 2), "\x1f\x8b") << "written in the game's form";

    const std::vector<fs::path> kept = Files("config.yox.reset-");
    ASSERT_EQ(kept.size(), c.stored.empty() ? 0u : 1u);
    if (!kept.empty()) {
      EXPECT_EQ(Read(kept[0]), c.stored);
      EXPECT_NE(result.out.find(kept[0].string()), std::string::npos) << result.out;
    }
  }
}

TEST_F(SaveCommands, ResetRefusesAFolderThatCannotBeWritten) {
  // Not even the superuser can make a folder inside a plain file.
  std::ofstream(dir.Path() / "plain-file") << "x";
  const fs::path folder = dir.Path() / "plain-file" / "saves";
  const ProgramResult result = RunBladewood("save reset --data-dir " + folder.string());
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.err.find("the new save cannot be written"), std::string::npos) << result.err;
}

}  // namespace
