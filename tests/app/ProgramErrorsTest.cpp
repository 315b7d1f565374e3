// Lines the program refuses: each one stops with a clear message, before the save is touched and
// before any report is written; a line refused as written exits with 2, one whose files cannot be
// used with 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProgramTesting.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// The shipped data with one field broken.
void CopyContentBreaking(const fs::path& into, const std::string& file, const std::string& from, const std::string& to) {
  fs::copy(BLADEWOOD_CONTENT_DIR, into, fs::copy_options::recursive);
  // Unlike an edit through a JSON document, this replaces raw text, so `from` must match the
  // shipped file to the character, blanks included. Only its first occurrence is changed.
  std::string text = ReadFile(into / file);
  const std::size_t at = text.find(from);
  // ASSERT returns from this helper only. The test is marked as failed, but its caller goes on
  // with a copy that was never broken, so later failures of that case may stem from this one.
  ASSERT_NE(at, std::string::npos) << "the shipped " << file << " changed: update this case";
  std::ofstream(into / file, std::ios::binary | std::ios::trunc) << text.replace(at, from.size(), to);
}

// Every case starts from its own data folder with a save in it, runs one refused line, and then
// checks the exit code, the reason, the untouched save and the missing report.
TEST(ProgramErrors, ABadLineStopsWithItsReasonAndLosesNothing) {
  TempDir files;
  const fs::path garbage = files.Path() / "garbage.json";
  std::ofstream(garbage) << "this is no recording";
  const fs::path badAction = files.Path() / "bad-action.json";
  // This one parses as JSON and has the fields of a recording, so the refusal has to come from the
  // action name "jump"; the expected message points at /actions/0/action.
  std::ofstream(badAction) << R"({"format": "bladewood-recording", "version": 1, "seed": 1, "skill": "good",
    "runs": 1, "frames": 100, "start": {"tutorial_played": false, "balance": 0, "best_score": 0, "upgrades": []},
    "actions": [{"frame": 30, "action": "jump"}]})";
  const fs::path brokenContent = files.Path() / "content";
  CopyContentBreaking(brokenContent, "enemies.json", "\"speed\": 8.0", "\"speed\": \"fast\"");
  // The folder is never created, so an output placed in it has no parent folder.
  const std::string missingFolder = (files.Path() / "no-such-folder").string();

  constexpr int USAGE = 2;    // the line as written
  constexpr int FAILURE = 1;  // what it names cannot be used
  // Each text in `mentions` must appear somewhere in standard error, in any order. A case thus
  // pins the option at fault and its reason without fixing the whole message.
  const struct {
    std::string line;
    int code;
    std::vector<std::string> mentions;
  } cases[] = {
      {"--autoplay=lucky", USAGE, {"'lucky' is not a skill: use perfect, good, poor or REACTION:ACCURACY"}},
      {"--headless --autoplay --runs 0", USAGE, {"--runs", "between 1 and"}},
      {"--headless --autoplay --runs 0x10", USAGE, {"--runs", "'0x10' is not a whole number"}},
      {"--headless --autoplay --runs 1 --runs 3", USAGE, {"--runs is repeated"}},
      {"--headless --autoplay --frames", USAGE, {"--frames needs a value"}},
      {"--autoplay --max-seconds -1", USAGE, {"--max-seconds", "above 0"}},
      {"--headless=yes --autoplay", USAGE, {"--headless: takes no value"}},
      {"--headless --autoplay --fast", USAGE, {"'--fast' is not understood here"}},
      {"--autoplay --headless now", USAGE, {"'now' is not understood here"}},
      {"--headless --spend", USAGE, {"--spend is for the bot: add --autoplay"}},
      {"--autoplay --watch-ads --skip-ads", USAGE, {"--watch-ads", "cannot go with --skip-ads"}},
      {"--autoplay --culture xx-YY", USAGE, {"--culture", "'xx-YY' is not a culture"}},
      {"--headless --window 640x480", USAGE, {"--window", "needs the window"}},
      {"--autoplay --window 50x50", USAGE, {"--window", "'50x50' is not a size"}},
      {"--headless --autoplay --report-detail", USAGE, {"--report-detail", "give --report FILE too"}},
      {"--headless --autoplay --record -", USAGE, {"--record", "only --report writes to standard output"}},
      {"--headless --autoplay --content-dir ''", USAGE, {"--content-dir", "give a file or folder name"}},
      {"--replay s.json --seed 4", USAGE, {"--seed cannot go with --replay"}},
      {"--replay s.json --autoplay", USAGE, {"--autoplay cannot go with --replay"}},
      {"save", USAGE, {"'save show' or 'save reset'"}},
      {"--replay " + (files.Path() / "absent.json").string(), FAILURE,
       {"the recording cannot be replayed", "absent.json", "cannot be opened"}},
      {"--replay " + garbage.string(), FAILURE, {"the recording cannot be replayed", "garbage.json", "not valid JSON"}},
      {"--replay " + badAction.string(), FAILURE, {"bad-action.json", "/actions/0/action", "tap, play, replay, upgrade"}},
      {"--autoplay --report " + missingFolder + "/r.json", FAILURE, {"--report", "no-such-folder does not exist"}},
      {"--autoplay --record " + missingFolder + "/s.json", FAILURE, {"--record", "no-such-folder does not exist"}},
      {"--autoplay --content-dir " + brokenContent.string(), FAILURE,
       {"enemies.json", "speed", "the game's data cannot be used"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir data;
    game::GameState played = ShippedNewSave();
    // A balance that a new save would not have makes the later comparison meaningful: a save reset
    // to its start state would differ from this one.
    played.m_hardCurrency = 777;
    SaveIn(data.Path(), played, true);
    const std::string before = ReadFile(data.Path() / "config.yox");

    const fs::path report = data.Path() / "report.json";
    // A report is requested for the lines that do not ask for one, so that its absence afterwards
    // means something. Lines containing "--report" are left alone: a second one could be refused
    // as a repeat and hide the expected reason. The search also matches "--report-detail", which
    // is needed, since that case must run without any --report.
    const ProgramResult result =
        RunBladewood("--data-dir " + data.Path().string() +
                     (c.line.find("--report") == std::string::npos ? " --report " + report.string() : std::string()) +
                     " " + c.line);
    EXPECT_EQ(result.exitCode, c.code);
    // Only a line that is wrong as written must point to the help. For one whose files cannot be
    // used, nothing is checked about that hint.
    if (c.code == USAGE) {
      EXPECT_NE(result.err.find("Run 'bladewood --help'"), std::string::npos) << result.err;
    }
    for (const std::string& mention : c.mentions) EXPECT_NE(result.err.find(mention), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    // The files are compared as raw text, so even rewriting the save with the same values in
    // another layout would count as a change.
    EXPECT_EQ(ReadFile(data.Path() / "config.yox"), before) << "the save is left as it was";
    // For a line that brings its own --report this holds trivially, as nothing names this path;
    // its own target lies in a folder that does not exist.
    EXPECT_FALSE(fs::exists(report));
  }
}

}  // namespace
