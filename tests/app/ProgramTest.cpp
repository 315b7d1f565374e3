#include "app/Program.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramTesting.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Culture.h"
#include "engine/device/FolderDigest.h"
#include "support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(Program, HelpListsTheOptionsAndTheSaveCommands) {
  const ProgramResult result = RunBladewood("--help");
  EXPECT_EQ(result.exitCode, 0);
  for (const char* word : {"--headless", "--autoplay", "--runs", "--seed", "--max-seconds", "--spend", "--frames",
                           "--data-dir", "--content-dir", "--report", "--record", "--replay", "--culture", "--version",
                           "bladewood save show", "bladewood save reset"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
}

TEST(Program, ABadLineIsRefusedWithTheUsageCode) {
  const ProgramResult result = RunBladewood("--frames nope");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("--help"), std::string::npos);
}

TEST(Program, TheCultureComesFromTheLineOrElseFromTheUsersLocale) {
  // RunProgram is called in this process and sets its current culture, so the old one is kept for
  // the end of the test.
  const engine::Culture before = engine::Culture::Current();
  // The first two cases show the option winning over LANG, the last two LANG deciding alone. de_DE
  // becomes de-DE, the .UTF-8 ending is dropped, and both "invariant" and the C locale give the
  // culture with the empty name.
  const struct {
    std::vector<std::string> words;
    const char* lang;
    const char* culture;
  } cases[] = {
      {{"--culture", "de_DE"}, "fr_FR.UTF-8", "de-DE"},
      {{"--culture", "invariant"}, "fr_FR.UTF-8", ""},
      {{}, "fr_FR.UTF-8", "fr-FR"},
      {{}, "C", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.culture);
    ScopedEnvironment environment;
    // LC_ALL and LC_NUMERIC take precedence over LANG by the POSIX rules, so values from the
    // machine running the tests would hide the one under test.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_NUMERIC", nullptr);
    environment.Set("LANG", c.lang);
    // No case expects en-GB, so a run that left the culture alone would fail, even where the
    // expected name is empty.
    engine::Culture::SetCurrent(engine::Culture::FromName("en-GB"));
    TempDir data;
    std::vector<std::string> words{"bladewood", "--headless", "--frames", "1", "--data-dir", data.Path().string()};
    words.insert(words.end(), c.words.begin(), c.words.end());
    // The pointers lead into the strings of words, so they are taken only after the last insert: a
    // growing vector would move the strings and leave them dangling.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ::testing::internal::CaptureStdout();
    const int exitCode = app::RunProgram(static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(engine::Culture::Current().Name(), c.culture);
  }
  // The runs were given temporary data folders that are gone by now, so neither that path nor the
  // culture may carry over to later tests.
  engine::AppInfo::ResetPersistentDataPath();
  engine::Culture::SetCurrent(before);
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
  // 1f 8b are the two bytes that open every gzip file. The size is asserted first, so that a
  // shorter file stops the test with a plain message.
  EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << "the game writes the compressed form";
  EXPECT_EQ(LoadFrom(dir.Path()), ShippedNewSave());
}

// A first start on a machine without a sound card: the game plays silent and says so once, as
// information, and the sound library's own complaints stay off the terminal.
TEST(Program, AWindowWithoutASoundCardSaysSoInOneLineAndTheSoundLibraryKeepsQuiet) {
  TempDir dir;
  const ProgramResult result =
      RunBladewood("--frames 5 --window 100x160 --screenshot " + (dir.Path() / "shot.png").string() +
                       " --data-dir " + dir.Path().string(),
                   // Under the sanitizers: ALSA keeps what its configuration reader took when no card
                   // is found, in a module it unloads, so no suppression can name it; the leaks of the
                   // game's own window runs are checked by the window tests.
                   "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CARD=bladewood-no-such-card "
                   "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err.find("ALSA lib"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
  std::size_t said = 0;
  for (std::size_t at = 0; (at = result.err.find("[info] AUDIO: no sound device: playing silent", at)) != std::string::npos; ++at) ++said;
  EXPECT_EQ(said, 1u) << result.err;
}

TEST(Program, AHeadlessRunLoadsTheSaveOfItsFolderAndLeavesItAsItWas) {
  game::GameState played = ShippedNewSave();
  played.m_hardCurrency = 777;
  played.m_bestScore = 1234.0f;
  played.UnlockItem(1);
  // Both forms have to load, and the byte comparison below also means that a plain save stays
  // plain instead of being written back compressed.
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
  // Asserted and not just expected, because the checks below use asides[0]. The files are found by
  // prefix since the rest of the name is not fixed here.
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
  // The cloak's price goes from 0 to 5 and nothing else changes, so the file is still valid JSON
  // and only the rule of one free item per category is broken. The index 1 in the expected path is
  // the second category, counting from 0.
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
    // The content folder holds at most this one file, so each case has to fail on the catalogue.
    // With no text it stays empty.
    if (c.text) std::ofstream(content.Path() / "catalogue.json", std::ios::binary) << c.text;

    std::vector<std::string> words{"bladewood", "--headless", "--frames", "3", "--data-dir", data.Path().string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ::testing::internal::CaptureStderr();
    // The folder is passed as the third argument, with no --content-dir on the line, so this
    // covers the data folder handed over by the caller.
    const int exitCode = app::RunProgram(static_cast<int>(argv.size()), argv.data(), content.Path());
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(exitCode, 0);
    EXPECT_NE(err.find((content.Path() / "catalogue.json").string()), std::string::npos) << err;
    for (const std::string& mention : c.mentions) EXPECT_NE(err.find(mention), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(data.Path() / "config.yox")) << "no game started";
  }
}

// Installed with `cmake --install`, the program finds the data installed beside it, not the source
// tree's: a broken copy there is the one it names.
TEST(Program, AnInstalledProgramReadsTheDataInstalledBesideIt) {
  TempDir prefix;
  // Two steps up from the binary: its own folder first, then the build folder that cmake --install
  // expects.
  const fs::path build = fs::path(BLADEWOOD_BINARY).parent_path().parent_path();
  const std::string install = "cmake --install " + build.string() + " --prefix " + prefix.Path().string() + " >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  const fs::path program = prefix.Path() / "bin" / "bladewood";
  const fs::path data = prefix.Path() / "share" / "bladewood";
  ASSERT_TRUE(fs::exists(program));
  ASSERT_TRUE(fs::exists(data / "catalogue.json"));

  TempDir saves;
  const std::string dataDir = " --headless --frames 2 --data-dir " + saves.Path().string();
  // The untouched installation has to work first, so that the failure below can only come from the
  // file broken in between.
  EXPECT_EQ(RunProgramFile(program.string(), dataDir).exitCode, 0);

  // Only the installed copy is broken. A program reading the source tree's data would still end
  // with 0, and the path in the message settles which file was read.
  std::ofstream(data / "enemies.json", std::ios::trunc) << "{ broken";
  const ProgramResult broken = RunProgramFile(program.string(), dataDir);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.err.find((data / "enemies.json").string()), std::string::npos) << broken.err;
  // --content-dir still overrides.
  const ProgramResult overridden =
      RunProgramFile(program.string(), dataDir + " --content-dir " + std::string(BLADEWOOD_CONTENT_DIR));
  // The installed enemies.json is still broken here, so ending with 0 shows that the named folder
  // was used in its place.
  EXPECT_EQ(overridden.exitCode, 0) << overridden.err;
}

// A recording in today's format, made with the shipped data (a good bot, two runs, a purchase between
// them), replays to the very report stored beside it (but for the build's version and the data's
// digest): a change that breaks users' recordings, or that plays them differently, fails here.
// Re-record both files only for a change meant to do so; a new report field is added to the stored
// report by hand.
TEST(Program, AStoredRecordingReplaysToItsStoredReport) {
  const fs::path stored = fs::path(BLADEWOOD_TEST_DATA_DIR) / "recordings";
  TempDir data;
  const fs::path report = data.Path() / "report.json";
  const ProgramResult replayed = RunBladewood("--headless --replay " + (stored / "good-two-runs.json").string() +
                                              " --data-dir " + (data.Path() / "saves").string() + " --report " +
                                              report.string());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  const std::string written = ReadFile(report);
  EXPECT_EQ(written, WithBuildOf(ReadFile(stored / "good-two-runs.report.json"), written));
  EXPECT_NE(replayed.out.find("run 2: bought Range for 6000 (6000 spent); "), std::string::npos) << replayed.out;
}

// `--report -` puts the report on standard output, alone: it is the very file `--report FILE` writes,
// and the lines a person reads go to standard error instead.
TEST(Program, TheReportOnStandardOutputStandsAlone) {
  TempDir dir;
  const std::string session = "--headless --autoplay --runs 2 --seed 3 --max-seconds 20 --report-detail";
  const fs::path file = dir.Path() / "report.json";
  const ProgramResult toFile =
      RunBladewood(session + " --data-dir " + (dir.Path() / "a").string() + " --report " + file.string());
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
  const ProgramResult toOut = RunBladewood(session + " --data-dir " + (dir.Path() / "b").string() + " --report -");
  ASSERT_EQ(toOut.exitCode, 0) << toOut.err;
  EXPECT_EQ(toOut.out, ReadFile(file));
  EXPECT_NE(toOut.err.find(toFile.out), std::string::npos) << "the runs' lines, on standard error: " << toOut.err;
  EXPECT_FALSE(fs::exists("-")) << "no file named -";
}

// What the program says of its work goes to standard error; standard output holds what it was asked
// for (the runs, the state reached, a save document).
TEST(Program, StatusLinesGoToStandardError) {
  const struct {
    std::string line;
    std::string status;  // on standard error
    std::string out;     // the start of standard output
  } cases[] = {
      {"--headless --autoplay --frames 200", "bladewood: stopped after 200 frames, as asked", "0 runs (good bot"},
      {"--headless --frames 5", "", "Bladewood "},
      {"save reset", "bladewood: there was no save; a new save is in ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    const ProgramResult result = RunBladewood(c.line + " --data-dir " + dir.Path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find(c.status), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("bladewood:"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << result.out;
  }
}

// A report says which program and which data files played it: two reports of the same line on other
// data tell so by their digests.
TEST(Program, TheReportNamesTheProgramAndTheDataItPlayed) {
  TempDir dir;
  const fs::path edited = dir.Path() / "content";
  fs::copy(BLADEWOOD_CONTENT_DIR, edited, fs::copy_options::recursive);
  std::ofstream(edited / "notes.txt") << "a file the game does not read is still part of its data folder";
  const struct {
    std::string contentDir;
  } cases[] = {{BLADEWOOD_CONTENT_DIR}, {edited.string()}};
  std::vector<std::string> digests;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contentDir);
    const ProgramResult result = RunBladewood("--headless --autoplay --max-seconds 5 --report - --content-dir " + c.contentDir +
                                              " --data-dir " + (dir.Path() / ("saves" + std::to_string(digests.size()))).string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["version"], BLADEWOOD_VERSION);
    EXPECT_EQ(report["content_sha256"], *engine::FolderDigest::Sha256(c.contentDir, nullptr));
    digests.push_back(report["content_sha256"]);
  }
  EXPECT_NE(digests[0], digests[1]);
}

}  // namespace
