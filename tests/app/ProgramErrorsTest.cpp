// Lines the program refuses: each one stops with a clear message and exit code 1, before the save
// is touched and before any report is written.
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
  // The copy is recursive and belongs to the calling test, so the edit below does not reach the
  // shipped files.
  fs::copy(BLADEWOOD_CONTENT_DIR, into, fs::copy_options::recursive);
  std::string text = ReadFile(into / file);
  // The text must match the file character for character, spaces included, and the first match is
  // the one changed. The check comes before the replace because std::string::replace throws when
  // given npos.
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << "the shipped " << file << " changed: update this case";
  std::ofstream(into / file, std::ios::binary | std::ios::trunc) << text.replace(at, from.size(), to);
}

TEST(ProgramErrors, ABadLineStopsWithItsReasonAndLosesNothing) {
  TempDir files;
  const fs::path garbage = files.Path() / "garbage.json";
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before the program starts.
  std::ofstream(garbage) << "this is no recording";
  const fs::path badAction = files.Path() / "bad-action.json";
  // Apart from the action name this has the shape of a recording, so the complaint has to point
  // into the list: /actions/0/action is the name in its first entry.
  std::ofstream(badAction) << R"({"format": "bladewood-recording", "version": 1, "seed": 1, "skill": "good",
    "runs": 1, "frames": 100, "start": {"tutorial_played": false, "balance": 0, "best_score": 0, "upgrades": []},
    "actions": [{"frame": 30, "action": "jump"}]})";
  const fs::path brokenContent = files.Path() / "content";
  // A number becomes a string, so the file stays valid JSON and the reason has to name the field.
  CopyContentBreaking(brokenContent, "enemies.json", "\"speed\": 8.0", "\"speed\": \"fast\"");
  const std::string missingFolder = (files.Path() / "no-such-folder").string();

  // A case passes only if every text in mentions occurs somewhere in the error output; the wording
  // around them is free to change.
  const struct {
    std::string line;
    std::vector<std::string> mentions;
  } cases[] = {
      {"--autoplay=lucky", {"'lucky' is not a skill: use perfect, good or poor"}},
      {"--headless --autoplay --runs 0", {"--runs", "between 1 and"}},
      {"--autoplay --max-seconds -1", {"--max-seconds", "above 0"}},
      {"--headless --spend", {"--spend is for the bot: add --autoplay"}},
      {"--autoplay --culture xx-YY", {"--culture", "'xx-YY' is not a culture"}},
      {"--replay s.json --seed 4", {"--seed cannot go with --replay"}},
      {"--replay " + (files.Path() / "absent.json").string(),
       {"the recording cannot be replayed", "absent.json", "cannot be opened"}},
      {"--replay " + garbage.string(), {"the recording cannot be replayed", "garbage.json", "not valid JSON"}},
      {"--replay " + badAction.string(), {"bad-action.json", "/actions/0/action", "tap, play, replay, upgrade"}},
      {"--autoplay --report " + missingFolder + "/r.json", {"--report", "no-such-folder does not exist"}},
      {"--autoplay --record " + missingFolder + "/s.json", {"--record", "no-such-folder does not exist"}},
      {"--autoplay --content-dir " + brokenContent.string(), {"enemies.json", "speed", "the game's data cannot be used"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir data;
    game::GameState played = ShippedNewSave();
    // 777 sets this save apart from a new one, so writing a fresh save over it would show in the
    // byte comparison below.
    played.m_hardCurrency = 777;
    SaveIn(data.Path(), played, true);
    const std::string before = ReadFile(data.Path() / "config.yox");

    const fs::path report = data.Path() / "report.json";
    // A report is asked for on every line, to show that a refused line leaves none. The case that
    // brings its own --report keeps it and gets no second one.
    const ProgramResult result =
        RunBladewood(c.line + " --data-dir " + data.Path().string() + (c.line.find("--report") == std::string::npos
                                                                           ? " --report " + report.string()
                                                                           : std::string()));
    EXPECT_EQ(result.exitCode, 1);
    for (const std::string& mention : c.mentions) EXPECT_NE(result.err.find(mention), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadFile(data.Path() / "config.yox"), before) << "the save is left as it was";
    EXPECT_FALSE(fs::exists(report));
  }
}

}  // namespace
