/*
 * Drives Preferences through its file on disk: values are set, the object is dropped or left
 * alive, and the file or a second object on the same path is then read to see what lasted. Each
 * test works in its own temporary directory, so the files of one never reach another. Bad files
 * are written by hand before the object is built, because loading, moving aside and logging happen
 * in the constructor. The last tests replace the writer and the data path, which are process-wide
 * and must be put back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Preferences.h"
#include "engine/log/Log.h"
#include "support/TempDir.h"

using engine::Preferences;

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Preferences, ValuesSurviveAReopenAndKeepTheirKinds) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / Preferences::FILE_NAME;
  {
    // The inner scope ends this object before the second one is built, so the second can only know
    // what reached the file.
    Preferences prefs(file);
    prefs.SetInt("IsAudioMuted", 1);
    prefs.SetString("HasPlayedTuto", "yes");
    prefs.SetInt("Gone", 3);
    prefs.DeleteKey("Gone");
  }
  Preferences reopened(file);
  EXPECT_EQ(reopened.GetInt("IsAudioMuted"), 1);
  EXPECT_TRUE(reopened.HasKey("HasPlayedTuto"));
  EXPECT_EQ(reopened.GetString("HasPlayedTuto"), "yes");
  EXPECT_EQ(reopened.GetInt("HasPlayedTuto", 7), 7) << "a text read as an integer gives the default";
  EXPECT_FALSE(reopened.HasKey("Gone"));
  EXPECT_EQ(reopened.GetInt("Missing", -1), -1);
}

std::vector<std::filesystem::path> Asides(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> asides;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Searching backwards from position 0 can match only at position 0, which makes this a prefix
    // test. The plain preferences.json is not counted.
    if (entry.path().filename().string().rfind("preferences.json.unreadable-", 0) == 0) asides.push_back(entry.path());
  }
  return asides;
}

TEST(Preferences, AnUnreadableFileIsMovedAsideAndOneBadValueIsDroppedAlone) {
  // The first three contents are no JSON object, so the whole file is set aside; the others are
  // objects in which only "a" cannot be kept as an int. 18446744071562067968 is 2^64 - 2^31: read
  // as signed it would wrap to -2147483648, which fits an int, so a range check made after the
  // conversion would let it through.
  const struct {
    const char* content;
    bool movedAside;
    bool keepsB;
  } cases[] = {
      {"{not json", true, false},
      {"[1, 2]", true, false},
      {"", true, false},
      {"{\"a\": 1.5, \"b\": 2}", false, true},
      {"{\"a\": 99999999999, \"b\": 2}", false, true},
      {"{\"a\": [1], \"b\": 2}", false, true},
      {"{\"a\": 18446744073709551615, \"b\": 2}", false, true},  // would wrap to -1 read as signed
      {"{\"a\": 18446744071562067968, \"b\": 2}", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    testing_support::TempDir dir;
    const auto file = dir.Path() / Preferences::FILE_NAME;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // Preferences opens the file.
    std::ofstream(file) << c.content;
    engine::LogCapture capture;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), c.keepsB ? 2 : 0);
    // Exactly one error is expected in both kinds of case, for a whole file as for a single value.
    ASSERT_EQ(capture.Messages(engine::LogChannel::ERROR).size(), 1u);
    const auto asides = Asides(dir.Path());
    ASSERT_EQ(asides.size(), c.movedAside ? 1u : 0u);
    if (c.movedAside) {
      EXPECT_EQ(ReadAll(asides[0]), c.content) << "the bad file is kept as it was";
    }
  }
}

TEST(Preferences, TwoUnreadableFilesInOneSecondAreBothKept) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / Preferences::FILE_NAME;
  // The rounds are quick enough to fall in the same second, so a name that differed only by the
  // second would make a later move replace an earlier file.
  for (const char* content : {"{first", "{second", "{third"}) {
    std::ofstream(file) << content;
    engine::LogCapture capture;
    Preferences prefs(file);
  }
  std::vector<std::string> kept;
  for (const auto& aside : Asides(dir.Path())) kept.push_back(ReadAll(aside));
  // A directory is listed in no particular order, so the contents are sorted before they are
  // compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"{first", "{second", "{third"}));
}

TEST(Preferences, AnUnreadableFileThatCannotBeMovedAsideIsNeverWrittenOver) {
  // A folder whose path leaves room for the file and its temporary name but not for the longer
  // name it would be moved to: the move fails while a write would still succeed.
  testing_support::TempDir dir;
  const std::size_t pathMax = 4096;  // Linux, counting the final NUL
  std::filesystem::path folder = dir.Path();
  // The temporary suffix is 27 characters, so wanted is 4096 - 1 - 27 - 2 = 4066. A folder of 4066
  // characters plus 27 gives 4093, within the 4095 usable ones, while the 29 of
  // "/preferences.json.unreadable-" already reach 4095 and leave nothing for the rest of the name.
  const std::size_t wanted = pathMax - 1 - std::string("/preferences.json.tmpXXXXXX").size() - 2;
  while (folder.string().size() + 1 < wanted) {
    // Pieces of at most 200 characters stay under the usual limit of 255 bytes for one name, so
    // only the length of the whole path matters.
    folder /= std::string(std::min<std::size_t>(wanted - folder.string().size() - 1, 200), 'd');
  }
  std::filesystem::create_directories(folder);
  const auto file = folder / Preferences::FILE_NAME;
  std::ofstream(file) << "{the only copy";
  engine::LogCapture capture;
  Preferences prefs(file);
  EXPECT_FALSE(prefs.Writable());
  prefs.SetInt("HasPlayedTuto", 1);
  EXPECT_EQ(prefs.GetInt("HasPlayedTuto"), 1) << "kept for the session";
  EXPECT_EQ(ReadAll(file), "{the only copy");
}

TEST(Preferences, AFailedWriteLeavesThePreviousFile) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / Preferences::FILE_NAME;
  Preferences prefs(file);
  prefs.SetInt("kept", 1);
  const std::string before = ReadAll(file);

  // A write of more than 4 bytes reports 4 written and a shorter one fails. A caller that goes on
  // with the remainder of 10 bytes sees 4, 4, then -1, so the failure comes after part of the
  // content seemed to be written.
  engine::AtomicFile::SetWriter([](int, const char*, std::size_t size) { return size > 4 ? 4L : -1L; });
  engine::LogCapture capture;
  prefs.SetInt("lost", 2);
  // Put back before the checks, since the writer is shared by everything that runs later in this
  // process.
  engine::AtomicFile::ResetWriter();

  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(capture.Messages(engine::LogChannel::ERROR).size(), 1u);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST(Preferences, TheDevicePreferencesLiveInTheDataDirectory) {
  testing_support::TempDir dir;
  // The nested folder does not exist yet, so the write has to create it.
  engine::AppInfo::SetPersistentDataPath(dir.Path() / "nested");
  Preferences::Device().SetInt("IsVibrationDisabled", 1);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "nested" / "preferences.json"));
  engine::AppInfo::ResetPersistentDataPath();
}

}  // namespace
