// `bladewood check`: every fault of a data folder, with its file, path, value and reason, found
// without playing and without writing anything; 0 for a sound folder, 1 for faults, 2 for a bad line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramTesting.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// The shipped data, each file changed by its edit.
void CopyContentChanging(const fs::path& into, const std::vector<std::pair<const char*, std::function<void(nlohmann::json&)>>>& edits) {
  // The recursive copy makes the folder `into` itself, but its parent must already exist. Edits go
  // to this copy, so the shipped folder stays as it is.
  fs::copy(BLADEWOOD_CONTENT_DIR, into, fs::copy_options::recursive);
  for (const auto& [name, edit] : edits) {
    // Reading an edited file through a JSON document keeps its meaning but not its layout: writing
    // it back sorts the keys of each object by name. A parse error throws and fails the test, so
    // an edit must name a shipped file that holds valid JSON.
    nlohmann::json document = nlohmann::json::parse(ReadFile(into / name));
    edit(document);
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the program is started.
    std::ofstream(into / name, std::ios::trunc) << document.dump(2);
  }
}

// A final newline adds no empty entry, while a blank line in the middle is kept: "a\n\nb\n" gives
// "a", "" and "b". An exact comparison of the result therefore also catches stray blank lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Where the program would keep its save and preferences without --data-dir.
std::string HomeIn(const TempDir& home) {
  // Both variables are set, so a data folder set in the environment of whoever runs the tests
  // cannot take the program out of the temporary home. The paths go in unquoted and must hold no
  // blanks.
  return "env HOME=" + home.Path().string() + " XDG_DATA_HOME=" + (home.Path() / "data").string();
}

TEST(ProgramCheck, TheShippedDataHoldsNoFaultAndNothingIsWritten) {
  TempDir home;
  const ProgramResult result = RunBladewood("check", HomeIn(home));
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(Lines(result.out), std::vector<std::string>{"bladewood check: the 11 data files of " + std::string(BLADEWOOD_CONTENT_DIR) +
                                                        " hold no fault"});
  EXPECT_EQ(result.err, "");
  // The data folder named in XDG_DATA_HOME lies inside this home, so even creating it and leaving
  // it empty would fail here.
  EXPECT_TRUE(fs::is_empty(home.Path())) << "no save, no lock, no preferences";
}

// Twelve faults come from three sources: eight from the edits below, one from the --set value, and
// three in shipped files that still name the kind Troll. They touch eight files, which gives the
// totals of the summary line.
TEST(ProgramCheck, EveryFaultOfEveryFileIsReportedWithItsPathValueAndReason) {
  TempDir folder;
  const fs::path content = folder.Path() / "content";
  CopyContentChanging(content, {
      {"enemies.json", [](nlohmann::json& d) {
         // The four edits of this file are a number past its limit, a value of the wrong type, a
         // field name that is not known and a name used twice. All four are expected in the
         // output, so one fault must not end the reading of the file.
         d["kinds"][0]["speed"] = 80;
         d["kinds"][1]["poolSize"] = "many";
         d["kinds"][2]["colour"] = {1, 1, 1, 1};
         // This one edit causes four faults: Goblin is now used twice, and with the last Troll
         // gone the references in models.json, spawning.json and levels.json lead nowhere.
         d["kinds"][2]["name"] = "Goblin";
       }},
      // Checked against enemies.json, which has faults: its own fields are still checked.
      {"world.json", [](nlohmann::json& d) {
         // The camera is changed before the road, yet the road's fault is expected first: the
         // order of the output does not follow the order of the edits.
         d["camera"]["pitch"] = 100;
         d["road"]["parts"][0]["trees"][0]["height"] = -1;
       }},
      {"settings.json", [](nlohmann::json& d) { d["save"]["form"] = "zip"; }},
      {"screens.json", [](nlohmann::json& d) { d["screens"]["title"]["children"][1]["fontSize"] = 0; }},
  });
  TempDir home;
  // scoring.json on disk keeps its shipped multiplier; the bad 500 exists only on the command
  // line. That is why its expected message names --set as the source of the value.
  const ProgramResult result =
      RunBladewood("check --content-dir " + content.string() + " --set 'scoring.json:/rows/0/multiplier=500'", HomeIn(home));
  EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
  const std::string at = content.string() + "/";
  // Comparing the whole list fixes the number, the order and the wording of the faults, so a
  // change to any of these messages must be made here too. A long value is expected cut short with
  // "...", as for the Troll model.
  EXPECT_EQ(Lines(result.out), (std::vector<std::string>{
      at + "enemies.json: /kinds/0/speed: 80 is out of range: must be above 0 and at most 60",
      at + "enemies.json: /kinds/1/poolSize: must be a whole number (the value: \"many\")",
      at + "enemies.json: /kinds/2/name: enemy kind \"Goblin\" is already used by /kinds/0/name (the value: \"Goblin\")",
      at + "enemies.json: /kinds/2/colour: unknown field; the nearest known field is \"color\" (the value: [1,1,1,1])",
      at + "world.json: /road/parts/0/trees/0/height: -1 is out of range: must be above 0 and at most 1000",
      at + "world.json: /camera/pitch: 100 is out of range: must lie between -90 and 90",
      // The kind renamed leaves no Troll: what names one says that it may follow from that.
      at + "models.json: /enemies/Troll: no enemy kind \"Troll\" in enemies.json (this may follow from the faults of "
           "enemies.json, world.json, which it is checked against) (the value: "
           "{\"cyclesPerSecond\":1.4,\"limbs\":{\"Club\":{\"mesh\":\"cylinder\"...)",
      at + "spawning.json: /spawnPoints/2/enemy: unknown enemy kind \"Troll\" (enemies.json has Goblin, Wolf, Goblin) (this may "
           "follow from the faults of enemies.json, world.json, which it is checked against) (the value: \"Troll\")",
      at + "levels.json: /levels/2/enemies/0/kind: unknown enemy kind \"Troll\" (enemies.json has Goblin, Wolf, Goblin) (this may "
           "follow from the faults of enemies.json, world.json, which it is checked against) (the value: \"Troll\")",
      at + "scoring.json: /rows/0/multiplier: 500 is out of range: must be above 0 and at most 100 "
           "(the value comes from --set scoring.json:/rows/0/multiplier=500)",
      at + "settings.json: /save/form: unknown save form \"zip\" (expected \"compressed\" or \"plain\") (the value: \"zip\")",
      at + "screens.json: /screens/title/children/1/fontSize: 0 is out of range: must be above 0 and at most 1000",
      "bladewood check: 12 faults in 8 of the 11 data files of " + content.string(),
  }));
  EXPECT_TRUE(fs::is_empty(home.Path())) << "no save, no lock, no preferences";
}

// A reader's own check ends that file's reading; a file that cannot be read is one fault; the
// other files are still checked.
TEST(ProgramCheck, AFileThatStopsItsReadingLeavesTheOthersChecked) {
  TempDir folder;
  const fs::path content = folder.Path() / "content";
  CopyContentChanging(content, {
      {"spawning.json", [](nlohmann::json& d) { d["brackets"]["cut"] = 99; }},
      {"sprites.json", [](nlohmann::json& d) { d["sprites"][0]["shapes"][0]["disc"] = {0.5, 0.5, 7}; }},
  });
  // The file is removed after the copy, so the program meets a missing file in a folder that is
  // otherwise complete.
  fs::remove(content / "levels.json");
  const ProgramResult result = RunBladewood("check --content-dir " + content.string());
  EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  // Three faults and the summary make four lines. This has to be an ASSERT: the checks below index
  // up to lines[3] and would read past the end of a shorter list.
  ASSERT_EQ(lines.size(), 4u) << result.out;
  EXPECT_NE(lines[0].find("spawning.json: /brackets/cut: 99 is out of range: must lie between 0 and the number of spawn points"),
            std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("levels.json: cannot be opened"), std::string::npos) << lines[1];
  // The path ends in the index of the bad element: of {0.5, 0.5, 7} the third, index 2, lies
  // outside -1 to 2.
  EXPECT_NE(lines[2].find("sprites.json: /sprites/0/shapes/0/disc/2: 7 is out of range: must lie between -1 and 2"),
            std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], "bladewood check: 3 faults in 3 of the 11 data files of " + content.string());
}

TEST(ProgramCheck, ALineThatPlaysOrWritesIsRefusedAsWritten) {
  // The refused forms are options that check does not take, an option placed before the command,
  // an extra word, and a --set that gives a file but no path within it.
  for (const char* line : {"check --autoplay", "check --data-dir /tmp/x", "--headless check", "check --report r.json", "check extra",
                           "check --set enemies.json=1"}) {
    SCOPED_TRACE(line);
    const ProgramResult result = RunBladewood(line);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    // Faults of a check go to standard output, so an empty one shows that the line was refused
    // before any fault was reported.
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
