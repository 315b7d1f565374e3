/*
 * Checks the on/off options, which are kept as integers in the device preferences. Each test
 * points the persistent data path at its own temporary folder before it touches an option and
 * resets it afterwards. Values are written through OptionsManager or straight into the device
 * store, then read back through OptionsManager. One test also opens the preferences file
 * separately, to show that a switch reaches the disk.
 */
#include "game/progression/OptionsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* AUDIO = "IsAudioMuted";
constexpr const char* VIBRATION = "IsVibrationDisabled";

class OptionsManagerTest : public ::testing::Test {
protected:
  void SetUp() override { engine::AppInfo::SetPersistentDataPath(m_folder); }
  void TearDown() override { engine::AppInfo::ResetPersistentDataPath(); }
  // What the next start of the game reads: the file, not the store in memory.
  int StoredOnDisk(const std::string& key) const {
    // A new Preferences object has to load the file. The default -100 is neither 0 nor 1, so a key
    // that was not written cannot pass for a stored option.
    return engine::Preferences(m_folder / engine::Preferences::FILE_NAME).GetInt(key, -100);
  }

  // Must be declared before m_folder, which is a reference to this object's path; members are
  // initialised in the order of declaration.
  testing_support::TempDir m_dir;
  const fs::path& m_folder = m_dir.Path();
};

TEST_F(OptionsManagerTest, AFreshInstallationHasSoundAndVibrationOn) {
  // Both keys name the switched-off state, so a missing key reading as false means that the
  // feature is on.
  EXPECT_FALSE(OptionsManager::GetBooleanOption(AUDIO));
  EXPECT_FALSE(OptionsManager::GetBooleanOption(VIBRATION));
}

TEST_F(OptionsManagerTest, SwitchingStoresOneThenZeroAndTheFileKeepsIt) {
  const struct {
    bool state;
    int stored;
  } switches[] = {{true, 1}, {false, 0}, {true, 1}};
  for (const auto& s : switches) {
    OptionsManager::SaveBooleanOption(AUDIO, s.state);
    EXPECT_EQ(OptionsManager::GetBooleanOption(AUDIO), s.state);
    EXPECT_EQ(StoredOnDisk(AUDIO), s.stored);
  }
  EXPECT_FALSE(OptionsManager::GetBooleanOption(VIBRATION)) << "one option leaves the other alone";
}

TEST_F(OptionsManagerTest, AnyStoredIntegerButZeroReadsAsYes) {
  // The rows write integers that SaveBooleanOption is not seen to store, such as 2 and -1,
  // directly into the store. A value of another type counts as unset and reads as false, even the
  // text "1".
  const struct {
    const char* name;
    void (*store)(engine::Preferences&);
    bool reads;
  } cases[] = {
      {"0", [](engine::Preferences& p) { p.SetInt(VIBRATION, 0); }, false},
      {"1", [](engine::Preferences& p) { p.SetInt(VIBRATION, 1); }, true},
      {"2", [](engine::Preferences& p) { p.SetInt(VIBRATION, 2); }, true},
      {"-1", [](engine::Preferences& p) { p.SetInt(VIBRATION, -1); }, true},
      {"the text \"1\", no integer", [](engine::Preferences& p) { p.SetString(VIBRATION, "1"); }, false},
  };
  for (const auto& c : cases) {
    c.store(engine::Preferences::Device());
    EXPECT_EQ(OptionsManager::GetBooleanOption(VIBRATION), c.reads) << c.name;
  }
}

}  // namespace
}  // namespace game
