// What the program does with the files it is given to write and the folders it shares: an output
// never destroys an input, a second program on one data folder changes nothing, a save that may not
// be read is left alone, and a replay never writes the user's save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProgramTesting.h"
#include "engine/device/FolderLock.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// The common start of the lines that play: no window, a bot at the controls and a short limit. The
// replay cases cannot use it, because --autoplay cannot go with --replay.
constexpr const char* QUICK = "--headless --autoplay=perfect --max-seconds 2";

TEST(ProgramFiles, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsPlayed) {
  TempDir files;
  const fs::path data = files.Path() / "data";
  const fs::path content = files.Path() / "content";
  fs::copy(BLADEWOOD_CONTENT_DIR, content, fs::copy_options::recursive);
  game::GameState played = ShippedNewSave();
  played.m_hardCurrency = 777;
  SaveIn(data, played, true);
  std::ofstream(data / "preferences.json") << "{\"HasPlayedTuto\": \"1\"}\n";
  const fs::path recording = files.Path() / "rec.json";
  // The recording is made with another data folder, so this run leaves the save and preferences
  // prepared above alone. It must succeed, since the replay case needs a real recording to refuse
  // as an output.
  ASSERT_EQ(RunBladewood(std::string(QUICK) + " --data-dir " + (files.Path() / "other").string() + " --record " +
                         recording.string())
                .exitCode,
            0);
  fs::create_symlink(data / "config.yox", files.Path() / "save-link");

  // The save is reached by its plain path, through a "." and through a symbolic link, so comparing
  // the paths as text would miss two of the three. The last case names one new file for two
  // outputs, which would otherwise overwrite each other.
  const struct {
    std::string line;
    const char* mention;
  } cases[] = {
      {std::string(QUICK) + " --report " + (data / "config.yox").string(), "is the save"},
      {std::string(QUICK) + " --report " + (data / "." / "config.yox").string(), "is the save"},
      {std::string(QUICK) + " --report " + (files.Path() / "save-link").string(), "is the save"},
      {std::string(QUICK) + " --record " + (data / "preferences.json").string(), "is the preferences"},
      {std::string(QUICK) + " --record " + (content / "catalogue.json").string(), "is a data file"},
      {"--headless --replay " + recording.string() + " --report " + (files.Path() / "." / "rec.json").string(),
       "is the recording being replayed"},
      {std::string(QUICK) + " --record " + (files.Path() / "out.json").string() + " --report " +
           (files.Path() / "." / "out.json").string(),
       "is the recording it writes"},
  };
  // The contents are taken once, before the loop, and all cases share the files. Damage done by
  // one case would therefore show in the later ones as well.
  const std::string save = ReadFile(data / "config.yox");
  const std::string preferences = ReadFile(data / "preferences.json");
  const std::string catalogue = ReadFile(content / "catalogue.json");
  const std::string recorded = ReadFile(recording);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ProgramResult result =
        RunBladewood(c.line + " --data-dir " + data.string() + " --content-dir " + content.string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(c.mention), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << "nothing was played";
    EXPECT_EQ(ReadFile(data / "config.yox"), save);
    EXPECT_EQ(ReadFile(data / "preferences.json"), preferences);
    EXPECT_EQ(ReadFile(content / "catalogue.json"), catalogue);
    EXPECT_EQ(ReadFile(recording), recorded);
    // Only the last case names out.json. Its absence shows that the clash was found before either
    // output was created.
    EXPECT_FALSE(fs::exists(files.Path() / "out.json"));
  }
}

// A value the save cannot hold is logged once per start, however often the program looks at the file.
TEST(ProgramFiles, AClampedSaveValueIsLoggedOnceAStart) {
  // 1E-50 is below the smallest positive float and becomes 0; 1E+39 is above the largest and
  // becomes that largest. 2147483600 is in range as text, but floats just under 2147483648 lie 128
  // apart: the neighbours are 2147483520, 80 away, and 2147483648, 48 away. It rounds up to
  // 2147483648, past the limit, and is then set to 2147483520.
  for (const auto& [best, line] : {std::pair{"1E-50", "bestScore: 1E-50 lies outside the float range; read as 0"},
                                   std::pair{"1E+39", "bestScore: 1E+39 lies outside the float range; read as 3.4028235e+38"},
                                   std::pair{"2147483600", "a best score of 2147483648 lies outside 0 to 2147483520; set to 2147483520"}}) {
    SCOPED_TRACE(best);
    testing_support::TempDir data;
    std::ofstream(data.Path() / "config.yox")
        << "<GameState><hardCurrency>5</hardCurrency><bestScore>" << best << "</bestScore></GameState>";
    const testing_support::ProgramResult result = testing_support::RunBladewood("--headless --frames 2 --data-dir " + data.Path().string());
    // A value out of range is put right and logged; it is not a reason to refuse the save.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::size_t count = 0;
    // Each search starts one character after the last match, so every occurrence is counted.
    // Finding the line once would not reveal a second reading of the file that logs it again.
    for (std::size_t at = result.err.find(line); at != std::string::npos; at = result.err.find(line, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << result.err;
  }
}

// Interrupted saves leave temporary files: the next start removes the old ones of the save and the
// preferences, and only once it holds the folder's lock (another instance may be writing its own).
TEST(ProgramFiles, TemporaryFilesOfInterruptedSavesAreRemovedAtStartOnlyWithTheLock) {
  TempDir data;
  SaveIn(data.Path(), ShippedNewSave(), true);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // All these names are the file's own name, ".tmp" and six characters. The young file below has
  // the same form, so age is the one thing that sets it apart.
  const std::vector<std::string> stale = {"config.yox.tmpa1B2c3", "config.yox.tmpQ9w8E7", "preferences.json.tmpzz00ZZ"};
  for (const std::string& name : stale) {
    std::ofstream(data.Path() / name) << "half";
    // The time is set after the writing stream has closed; writing later would make the file young
    // again.
    fs::last_write_time(data.Path() / name, old);
  }
  std::ofstream(data.Path() / "config.yox.tmpNow123") << "being written";  // young: some writer's own
  {
    std::string error;
    // The lock lives until the closing brace, so the first run finds the folder taken and the
    // second one can take it. Without this block the second run would be refused too.
    const auto lock = engine::FolderLock::Take(data.Path(), &error);  // another instance, still playing
    ASSERT_TRUE(lock) << error;
    const ProgramResult refused = RunBladewood(std::string(QUICK) + " --data-dir " + data.Path().string());
    EXPECT_EQ(refused.exitCode, 1);
    for (const std::string& name : stale) EXPECT_TRUE(fs::exists(data.Path() / name)) << name << ": the lock was not ours";
  }
  const ProgramResult result = RunBladewood("--headless --frames 2 --data-dir " + data.Path().string());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  for (const std::string& name : stale) {
    EXPECT_FALSE(fs::exists(data.Path() / name)) << name;
    // Each removal must also be reported with the full path of the file.
    EXPECT_NE(result.err.find("removed " + (data.Path() / name).string()), std::string::npos) << result.err;
  }
  EXPECT_TRUE(fs::exists(data.Path() / "config.yox.tmpNow123"));
}

// An output replaces its path: anything there but a regular file is refused before play, naming it,
// and left as it is; a path that cannot be created is found before play too, not after it.
TEST(ProgramFiles, AnOutputThatIsNoRegularFileOrCannotBeCreatedIsRefusedBeforePlay) {
  TempDir place;
  const fs::path kept = place.Path() / "kept.txt";
  std::ofstream(kept) << "the user's";
  const fs::path link = place.Path() / "link.json";
  // The link leads to a file with known text, so a program that wrote through it would be caught
  // by the check of kept.txt at the end.
  fs::create_symlink(kept, link);
  const fs::path fifo = place.Path() / "fifo.json";
  // Opening a FIFO for writing normally waits until something reads from it. A program that simply
  // opened this output could hang instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path folder = place.Path() / "folder.json";
  fs::create_directory(folder);
  // The name has 250 + 5 = 255 characters, the usual Linux limit for one name. It would just fit
  // by itself, but a temporary name made by adding to it does not, so the trouble lies in creating
  // the output and not in the path as given.
  const fs::path tooLong = place.Path() / (std::string(250, 'r') + ".json");
  const struct {
    fs::path path;
    const char* reason;
  } targets[] = {
      {link, "is a symbolic link, not a regular file"},
      {fifo, "is a FIFO, not a regular file"},
      {folder, "is a folder, not a regular file"},
      {tooLong, "cannot be created: File name too long"},
  };
  for (const char* option : {"--report", "--record", "--dump-ui"}) {
    for (const auto& target : targets) {
      // The name is cut to 20 characters so that the 255-character one does not flood the trace.
      SCOPED_TRACE(std::string(option) + " " + target.path.filename().string().substr(0, 20));
      // A new data folder for each of the twelve runs lets the missing save prove that this very
      // run did not play.
      TempDir data;
      const ProgramResult result =
          RunBladewood(std::string(QUICK) + " " + option + " " + target.path.string() + " --data-dir " + data.Path().string());
      EXPECT_EQ(result.exitCode, 1);
      // The message is checked as one piece: the option, the path as it was given, then the
      // reason.
      EXPECT_NE(result.err.find(std::string(option) + " " + target.path.string() + " " + target.reason), std::string::npos)
          << result.err;
      EXPECT_EQ(result.out, "") << "nothing was played";
      EXPECT_FALSE(fs::exists(data.Path() / "config.yox")) << "nothing was played";
    }
  }
  // is_symlink looks at the link itself, so this fails if an output had been renamed over it, even
  // with kept.txt unharmed.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(kept), "the user's");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  // The empty prefix matches every name. The four are kept.txt, the link, the FIFO and the folder;
  // the long name was never created.
  EXPECT_EQ(FilesStartingWith(place.Path(), "").size(), 4u) << "no temporary file is left";
}

TEST(ProgramFiles, ASecondProgramOnADataFolderInUseSaysSoAndChangesNothing) {
  TempDir data;
  game::GameState played = ShippedNewSave();
  played.m_hardCurrency = 162170;
  SaveIn(data.Path(), played, true);
  const std::string before = ReadFile(data.Path() / "config.yox");

  std::string error;
  // The test itself holds the lock until its end, while the program runs as a process of its own.
  // The lock thus has to work between processes.
  const auto lock = engine::FolderLock::Take(data.Path(), &error);  // the first program, still playing
  ASSERT_TRUE(lock) << error;
  for (const std::string& line : {std::string(QUICK), std::string("save reset")}) {
    SCOPED_TRACE(line);
    const ProgramResult result = RunBladewood(line + " --data-dir " + data.Path().string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("is in use"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(data.Path() / "config.yox"), before);
    // The one file is the save, counted while the lock is still held.
    EXPECT_EQ(FilesStartingWith(data.Path(), "").size(), 1u) << "no file was added";
  }
  // This also runs under the held lock, so it would fail if showing the save tried to take the
  // folder.
  const ProgramResult show = RunBladewood("save show --data-dir " + data.Path().string());
  EXPECT_EQ(show.exitCode, 0) << "showing the save changes nothing: it needs no lock";
}

TEST(ProgramFiles, ASaveThatMayNotBeReadStopsTheProgramAndIsLeftAsItIs_NeedsANonRootUser) {
  if (::geteuid() == 0) GTEST_SKIP() << "needs a non-root user: the superuser reads every file";
  TempDir data;
  SaveIn(data.Path(), ShippedNewSave(), true);
  fs::permissions(data.Path() / "config.yox", fs::perms::none);
  const ProgramResult result = RunBladewood(std::string(QUICK) + " --data-dir " + data.Path().string());
  // The rights come back before the checks, because LoadFrom below must read the file again.
  fs::permissions(data.Path() / "config.yox", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("permission denied"), std::string::npos) << result.err;
  // The prefix would also match a copy of the save put aside under a longer name.
  EXPECT_EQ(FilesStartingWith(data.Path(), "config.yox").size(), 1u) << "nothing was set aside";
  EXPECT_EQ(LoadFrom(data.Path()), ShippedNewSave());
}

TEST(ProgramFiles, AReplayIntoTheFolderItWasRecordedInLeavesTheSaveAndPreferencesAsTheyWere) {
  TempDir data;
  TempDir files;
  const fs::path recording = files.Path() / "rec.json";
  // With --spend the bot buys between runs, so the recording holds purchases. Replaying them is
  // what could touch the player's currency.
  const ProgramResult recorded =
      RunBladewood("--headless --autoplay=perfect --runs 2 --max-seconds 20 --spend --data-dir " +
                   data.Path().string() + " --record " + recording.string());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  // Back to the start state, so that the replay plays (and buys) exactly as recorded.
  game::GameState start = ShippedNewSave();
  SaveIn(data.Path(), start, true);
  // With the file gone, any preference the replay wrote would show as a new file.
  fs::remove(data.Path() / "preferences.json");
  const std::string save = ReadFile(data.Path() / "config.yox");

  const ProgramResult replayed =
      RunBladewood("--headless --replay " + recording.string() + " --data-dir " + data.Path().string());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("replayed"), std::string::npos) << replayed.out;
  EXPECT_EQ(ReadFile(data.Path() / "config.yox"), save) << "the replay bought nothing with the player's currency";
  EXPECT_FALSE(fs::exists(data.Path() / "preferences.json")) << "nor wrote a preference";
}

// A folder whose path leaves room for the save but not for its temporary file: every save fails,
// even for the superuser, while the folder itself can be taken.
TEST(ProgramFiles, ASessionWhoseSavesFailSaysSoCountsThemAndEndsNonZero) {
  TempDir root;
  const std::size_t pathMax = 4096;  // Linux, counting the final NUL
  fs::path folder = root.Path();
  // The suffix has 21 characters, so wanted is 4096 - 1 - 21 + 2 = 4076. The save's path then
  // takes 4076 + 11 = 4087 of the 4095 characters allowed and fits, while its temporary file would
  // need 4097.
  const std::size_t wanted = pathMax - 1 - std::string("/config.yox.tmpXXXXXX").size() + 2;
  // Each step adds a slash and at most 200 characters, below the usual limit of 255 for one name.
  // The last step fills what is left, so the path ends at 4076, or at 4075 when no room remains
  // for another name. Even then the temporary path has 4096 characters, one too many.
  while (folder.string().size() + 1 < wanted) {
    folder /= std::string(std::min<std::size_t>(wanted - folder.string().size() - 1, 200), 'd');
  }
  fs::create_directories(folder);
  TempDir files;
  // The report goes to a folder with a short path, so it can be written although the saves cannot.
  const fs::path report = files.Path() / "report.json";
  const ProgramResult result =
      RunBladewood(std::string(QUICK) + " --data-dir " + folder.string() + " --report " + report.string());
  // The run is played to its end and reported; the failed saves alone make the exit code 1.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("run 1:"), std::string::npos) << "the run was played and reported";
  EXPECT_NE(result.err.find("the save could not be written"), std::string::npos) << result.err;
  // The two searches work together: the first proves that the count is in the report, the second
  // that it is not 0. The second alone would also pass for a report without the field.
  EXPECT_NE(ReadFile(report).find("\"save_failures\": "), std::string::npos);
  EXPECT_EQ(ReadFile(report).find("\"save_failures\": 0"), std::string::npos);
}

}  // namespace
