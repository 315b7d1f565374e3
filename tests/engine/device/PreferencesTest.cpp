#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(Preferences, AnUnreadableFileIsMovedAsideAndReported) {
  const char* badFiles[] = {"{not json", "[1, 2]", "{\"a\": 1.5}", "{\"a\": 99999999999}", ""};
  for (const char* content : badFiles) {
    testing_support::TempDir dir;
    const auto file = dir.Path() / Preferences::FILE_NAME;
    std::ofstream(file) << content;
    engine::LogCapture capture;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("a")) << content;
    ASSERT_EQ(capture.Messages(engine::LogChannel::ERROR).size(), 1u) << content;
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      if (entry.path().filename().string().rfind("preferences.json.unreadable-", 0) == 0) {
        ++asideCount;
        EXPECT_EQ(ReadAll(entry.path()), content) << "the bad file is kept as it was";
      }
    }
    EXPECT_EQ(asideCount, 1) << content;
  }
}

TEST(Preferences, AFailedWriteLeavesThePreviousFile) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / Preferences::FILE_NAME;
  Preferences prefs(file);
  prefs.SetInt("kept", 1);
  const std::string before = ReadAll(file);

  engine::AtomicFile::SetWriter([](int, const char*, std::size_t size) { return size > 4 ? 4L : -1L; });
  engine::LogCapture capture;
  prefs.SetInt("lost", 2);
  engine::AtomicFile::ResetWriter();

  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(capture.Messages(engine::LogChannel::ERROR).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(Preferences, TheDevicePreferencesLiveInTheDataDirectory) {
  testing_support::TempDir dir;
  engine::AppInfo::SetPersistentDataPath(dir.Path() / "nested");
  Preferences::Device().SetInt("IsVibrationDisabled", 1);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "nested" / "preferences.json"));
  engine::AppInfo::ResetPersistentDataPath();
}

}  // namespace
