/*
 * Runs the built program's save show and save reset commands as child processes and checks the
 * exit code, both output streams and the files left behind. Each test fills a temporary folder,
 * through the game's save system or with raw bytes, passes it to the program with --data-dir, then
 * reads the folder back in the test process. Showing must leave the stored bytes as they were,
 * while resetting moves them to another name and puts a new save in their place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramTesting.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Called once to fill the file and again for the expected text, so it must build an equal state
// each time.
game::GameState Played() {
  game::GameState state = ShippedNewSave();
  state.m_hardCurrency = 4321;
  state.m_bestScore = 876.0f;
  state.UnlockItem(2);
  return state;
}

// The save commands run in a folder the test fills itself.
struct SaveCommands : ::testing::Test {
  // GoogleTest builds a new fixture for each test, but the cases looped over inside one test share
  // this folder and must clear it themselves.
  TempDir dir;
  fs::path SavePath() const { return dir.Path() / "config.yox"; }
  // The leading space lets this be appended straight to a command's words.
  std::string DataDir() const { return " --data-dir " + dir.Path().string(); }

  std::vector<fs::path> Files(const std::string& prefix) const { return FilesStartingWith(dir.Path(), prefix); }
};

TEST_F(SaveCommands, ShowPrintsThePlainDocumentWhicheverFormIsStored) {
  for (const bool compressed : {true, false}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    SaveIn(dir.Path(), Played(), compressed);
    const std::string stored = ReadFile(SavePath());
    // Both spellings of the folder option.
    for (const std::string& line : {"save show" + DataDir(), DataDir() + " save show"}) {
      const ProgramResult result = RunBladewood(line);
      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.out, game::SaveSystem::RawSerialize(Played())) << line;
      EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(ReadFile(SavePath()), stored) << "showing changes nothing";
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
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the program starts.
    if (c.stored) std::ofstream(SavePath(), std::ios::binary) << c.stored;
    const ProgramResult result = RunBladewood("save show" + DataDir());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(SavePath().string()), std::string::npos) << result.err;
    EXPECT_EQ(fs::exists(SavePath()), c.stored != nullptr) << "nothing is made or moved";
    if (c.stored) {
      EXPECT_EQ(ReadFile(SavePath()), c.stored);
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
    // The prefix also matches the config.yox.reset- copies of the case before, which would
    // otherwise spoil the count of kept files below.
    for (const fs::path& file : Files("config.yox")) fs::remove(file);
    if (!c.stored.empty()) std::ofstream(SavePath(), std::ios::binary) << c.stored;

    const ProgramResult result = RunBladewood("save reset" + DataDir());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(LoadFrom(dir.Path()), ShippedNewSave());
    // LoadFrom reads either form, so the gzip signature is checked separately.
    EXPECT_EQ(ReadFile(SavePath()).substr(0, 2), "\x1f\x8b") << "written in the game's form";

    const std::vector<fs::path> kept = Files("config.yox.reset-");
    // Fatal on a mismatch, so kept[0] is read only when exactly one copy exists.
    ASSERT_EQ(kept.size(), c.stored.empty() ? 0u : 1u);
    if (!kept.empty()) {
      EXPECT_EQ(ReadFile(kept[0]), c.stored);
      EXPECT_NE(result.err.find(kept[0].string()), std::string::npos) << result.err;
      EXPECT_EQ(result.out, "") << "what the command did is a status line, on standard error";
    }
  }
}

TEST_F(SaveCommands, ResetRefusesAFolderThatCannotBeWritten) {
  // Not even the superuser can make a folder inside a plain file.
  std::ofstream(dir.Path() / "plain-file") << "x";
  const fs::path folder = dir.Path() / "plain-file" / "saves";
  const ProgramResult result = RunBladewood("save reset --data-dir " + folder.string());
  EXPECT_NE(result.exitCode, 0);
  // Refused when the folder is taken for the session, before anything is written.
  EXPECT_NE(result.err.find("the data folder " + folder.string() + " cannot be opened"), std::string::npos)
      << result.err;
}

}  // namespace
