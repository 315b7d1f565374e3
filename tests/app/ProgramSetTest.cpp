// --set on the program: the value set is what the game plays with and what the report lists, and a
// bad one is refused as the same value in the file would be, naming the line's --set, before
// anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProgramTesting.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Reads one shipped data file as JSON, so that an expectation follows the current data rather than
// a copied number. The tests here run the real program headless in temporary folders and judge it
// by its exit code, its standard error and the files it leaves: a report parsed as JSON, a
// recording searched as text, or no files at all when a value is refused.
nlohmann::json ShippedFile(const char* name) {
  return nlohmann::json::parse(ReadFile(fs::path(BLADEWOOD_CONTENT_DIR) / name));
}

TEST(ProgramSet, TheGamePlaysWithTheValueSetAndTheReportListsIt) {
  // The poor bot lets enemies through: the run ends when the hearts are gone.
  const int shippedHealth = ShippedFile("world.json")["player"]["baseHealth"].get<int>();
  // With a shipped health of 1, setting it to 1 would change nothing, and the second run would
  // pass even if --set were ignored.
  ASSERT_GT(shippedHealth, 1) << "the shipped health must leave room for a smaller one";
  const auto play = [](const std::string& sets, const fs::path& folder) {
    // Bot, seed and run count are fixed, so two calls differ only in their folder and in what sets
    // adds. The text of sets reaches a shell as it stands, so the caller does the quoting.
    const ProgramResult result = RunBladewood("--headless --autoplay=poor --runs 1 --seed 4 --data-dir " + (folder / "save").string() +
                                              " --report " + (folder / "report.json").string() + " " + sets);
    // EXPECT, because ASSERT cannot be used in a lambda that returns a value; after a failed run
    // the parse below is still tried.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::json::parse(ReadFile(folder / "report.json"));
  };
  TempDir shipped;
  const nlohmann::json plain = play("", shipped.Path());
  EXPECT_EQ(plain["runs"][0]["hits_taken"], shippedHealth);
  EXPECT_FALSE(plain.contains("overrides")) << "a report of the shipped data is as it always was";

  TempDir set;
  // The single quotes are for the shell: without them it would strip the double quotes, and the
  // address would arrive as bare text, which is not JSON.
  const nlohmann::json changed =
      play("--set world.json:/player/baseHealth=1 --set 'settings.json:/support/address=\"help@bladewood.example\"'", set.Path());
  EXPECT_EQ(changed["runs"][0]["hits_taken"], 1) << "one heart: the first enemy through ends the run";
  // The comparison covers order and type: entries stand in the order of the line, and the health
  // is the number 1, not the text "1".
  EXPECT_EQ(changed["overrides"], nlohmann::json::parse(R"([
      {"file": "world.json", "pointer": "/player/baseHealth", "value": 1},
      {"file": "settings.json", "pointer": "/support/address", "value": "help@bladewood.example"}])"));
}

// The same taps on other data play other runs: a recording keeps the values set, and its replay,
// which may set none of its own, plays with them again.
TEST(ProgramSet, ARecordingKeepsTheValuesSetAndItsReplayPlaysWithThem) {
  TempDir folder;
  const fs::path recording = folder.Path() / "session.json";
  const auto report = [&folder](const char* name) { return nlohmann::json::parse(ReadFile(folder.Path() / name)); };
  const ProgramResult recorded =
      RunBladewood("--headless --autoplay=poor --runs 1 --seed 4 --data-dir " + (folder.Path() / "save-a").string() + " --report " +
                   (folder.Path() / "recorded.json").string() + " --record " + recording.string() +
                   " --set world.json:/player/baseHealth=1");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  // The recording holds each setting as one FILE:POINTER=VALUE string, where the report splits it
  // into three fields. The search is on raw text, so the spacing after the colon counts too.
  EXPECT_NE(ReadFile(recording).find("\"overrides\": [\"world.json:/player/baseHealth=1\"]"), std::string::npos);

  // The replay gets a save folder of its own, so it cannot lean on what the recorded run left in
  // save-a.
  const ProgramResult replayed = RunBladewood("--headless --replay " + recording.string() + " --data-dir " +
                                              (folder.Path() / "save-b").string() + " --report " +
                                              (folder.Path() / "replayed.json").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(replayed.err.find("did not play as recorded"), std::string::npos) << replayed.err;
  EXPECT_EQ(report("replayed.json")["runs"], report("recorded.json")["runs"]);
  // Equal runs alone would not prove the setting was used, since two runs that both ignored it
  // would also agree.
  EXPECT_EQ(report("replayed.json")["runs"][0]["hits_taken"], 1);
  EXPECT_EQ(report("replayed.json")["overrides"], report("recorded.json")["overrides"]);
}

TEST(ProgramSet, ABadValueSetIsRefusedAsInTheFileNamingTheSetAndNothingIsWritten) {
  const struct {
    const char* set;
    // 1 when the value is JSON but the data cannot take it, 2 when the text after the equals sign
    // is not JSON at all, the code a bad command line gives.
    int exitCode;
    const char* mentions[2];
  } cases[] = {
      {"enemies.json:/kinds/0/speed=80", 1,
       {"enemies.json: /kinds/0/speed: 80 is out of range: must be above 0 and at most 60",
        "(the value comes from --set enemies.json:/kinds/0/speed=80)"}},
      {"world.json:/player/baseHealth=1.5", 1, {"world.json: /player/baseHealth: must be a whole number", "comes from --set"}},
      {"spawning.json:/brackets=[1, 6]", 1, {"spawning.json: /brackets: must be an object", "comes from --set"}},
      // A value that breaks what another file relies on is named where the reader finds it.
      {"world.json:/road/speed=30", 1, {"world.json: /road/speed: must be below every enemy kind's speed", "comes from --set"}},
      {"enemies.json:/kinds/0/sped=8", 1,
       {"enemies.json: /kinds/0/sped: --set enemies.json:/kinds/0/sped=8 names nothing: no key \"sped\" here; the nearest is \"speed\"",
        ""}},
      {"world.json:/road/parts/9/trees=[]", 1, {"world.json: /road/parts/9: --set", "names nothing: the list has 4 elements, 0 to 3"}},
      {"enemies.json:/kinds/0/speed/x=8", 1, {"/kinds/0/speed/x", "the value before it is 8.0, which holds no fields"}},
      {"settings.json:/save/form=plain", 2, {"--set: the value 'plain' is not JSON", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    TempDir folder;
    const fs::path save = folder.Path() / "save";
    // The quotes keep a value with a space, such as [1, 6], in one argument; a case that itself
    // holds a single quote would break the command.
    const ProgramResult result = RunBladewood("--headless --autoplay --data-dir " + save.string() + " --report " +
                                              (folder.Path() / "report.json").string() + " --set '" + c.set + "'");
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    for (const char* mention : c.mentions) EXPECT_NE(result.err.find(mention), std::string::npos) << mention << " in: " << result.err;
    // The test never creates this folder, so finding it would mean the program had begun writing
    // before it refused the value.
    EXPECT_FALSE(fs::exists(save)) << "the data folder is left alone";
    EXPECT_FALSE(fs::exists(folder.Path() / "report.json"));
  }
}

}  // namespace
