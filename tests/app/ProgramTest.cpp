#include "app/Program.h"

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

TEST(Program, HelpListsTheOptionsAndTheSaveCommands) {
  const ProgramResult result = RunBladewood("--help");
  EXPECT_EQ(result.exitCode, 0);
  for (const char* word : {"--headless", "--autoplay", "--runs", "--seed", "--max-seconds", "--spend", "--frames",
                           "--data-dir", "--content-dir", "--report", "--record", "--replay", "save"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
}

TEST(Program, ABadLineIsRefusedWithANonZeroCode) {
  const ProgramResult result = RunBladewood("--frames nope");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("--help"), std::string::npos);
}

TEST(Program, AHeadlessRunInAnEmptyFolderMakesAndWritesANewSave) {
  TempDir dir;
  const ProgramResult result = RunBladewood("--headless --frames 90 --data-dir " + dir.Path().string());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("90 frames"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("title screen, best score 0, 0 currency"), std::string::npos) << result.out;
  EXPECT_EQ(result.err, "");

  const std::string bytes = ReadFile(dir.Path() / "config.yox");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << "the game writes the compressed form";
  EXPECT_EQ(LoadFrom(dir.Path()), ShippedNewSave());
}

TEST(Program, AHeadlessRunLoadsTheSaveOfItsFolderAndLeavesItAsItWas) {
  game::GameState played = ShippedNewSave();
  played.m_hardCurrency = 777;
  played.m_bestScore = 1234.0f;
  played.UnlockItem(1);
  for (const bool compressed : {true, false}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    TempDir dir;
    SaveIn(dir.Path(), played, compressed);
    const std::string before = ReadFile(dir.Path() / "config.yox");

    const ProgramResult result = RunBladewood("--headless --frames 3 --data-dir " + dir.Path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The best score went from the file, through the manager's announcement, to the game flow.
    EXPECT_NE(result.out.find("best score 1234, 777 currency"), std::string::npos) << result.out;
    EXPECT_EQ(ReadFile(dir.Path() / "config.yox"), before) << "a save that fits the catalogue is not rewritten";
  }
}

TEST(Program, AnUnreadableSaveIsMovedAsideAndANewOneWritten) {
  TempDir dir;
  std::ofstream(dir.Path() / "config.yox", std::ios::binary) << "scribbled over";
  const ProgramResult result = RunBladewood("--headless --frames 3 --data-dir " + dir.Path().string());
  EXPECT_EQ(result.exitCode, 0) << result.err;

  const std::vector<fs::path> asides = FilesStartingWith(dir.Path(), "config.yox.unreadable-");
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(ReadFile(asides[0]), "scribbled over");
  EXPECT_NE(result.err.find(asides[0].string()), std::string::npos) << result.err;
  EXPECT_EQ(LoadFrom(dir.Path()), ShippedNewSave());
}

TEST(Program, ABadCatalogueStopsTheProgramBeforeAnythingStarts) {
  const std::string shipped = ReadFile(ShippedCatalogue());
  std::string noFreeCloak = shipped;
  const std::string freeCloak = R"("id": 10, "name": "Moss Cloak", "price": 0)";
  const std::size_t at = noFreeCloak.find(freeCloak);
  ASSERT_NE(at, std::string::npos) << "the shipped catalogue changed: update this case";
  noFreeCloak.replace(at, freeCloak.size(), R"("id": 10, "name": "Moss Cloak", "price": 5)");

  const struct {
    const char* name;
    const char* text;  // nullptr: no catalogue file at all
    std::vector<std::string> mentions;
  } cases[] = {
      {"no file", nullptr, {"cannot be opened"}},
      {"not JSON", "{ \"shop\": ", {"catalogue.json: "}},
      {"a category without a free item", noFreeCloak.c_str(), {"/shop/categories/1/items", "no free item"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir content;
    TempDir data;
    if (c.text) std::ofstream(content.Path() / "catalogue.json", std::ios::binary) << c.text;

    std::vector<std::string> words{"bladewood", "--headless", "--frames", "3", "--data-dir", data.Path().string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ::testing::internal::CaptureStderr();
    const int exitCode = app::RunProgram(static_cast<int>(argv.size()), argv.data(), content.Path());
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(exitCode, 0);
    EXPECT_NE(err.find((content.Path() / "catalogue.json").string()), std::string::npos) << err;
    for (const std::string& mention : c.mentions) EXPECT_NE(err.find(mention), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(data.Path() / "config.yox")) << "no game started";
  }
}

}  // namespace
