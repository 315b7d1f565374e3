// The authored screens end to end: the title screen's dump, the in-run distance in a culture with a
// decimal comma, a recording of the earlier form (presses, not taps) replaying to its report, and a
// bot session that shops through the screens, whose purchases the screens and the save show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ProgramTesting.h"
#include "app/session/Session.h"
#include "app/content/ContentLoader.h"
#include "app/scene/MainScene.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDump.h"
#include "game/progression/GameState.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/WeaponUpgradeData.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::UIDump;
using testing_support::LoadFrom;
using testing_support::ReadFile;
using testing_support::RunBladewood;
using testing_support::TempDir;

constexpr const char* PLAY_BUTTON = "MainMenuCanvas/TitleScreen/MainButtons/PlayButton";

std::vector<UIDump::Line> ReadDump(const fs::path& file) {
  std::vector<UIDump::Line> lines;
  const std::string text = ReadFile(file);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto parsed = UIDump::Parse(line)) lines.push_back(*parsed);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

std::optional<UIDump::Line> Find(const std::vector<UIDump::Line>& lines, const std::string& path, const std::string& kind) {
  for (const UIDump::Line& line : lines) {
    if (line.path == path && line.kind == kind) return line;
  }
  return std::nullopt;
}

TEST(Screens, TheTitleScreensDumpListsPlayWithItsRectangleAndEveryButtonIsThumbSized) {
  TempDir folder;
  const fs::path dump = folder.Path() / "title.txt";
  const auto result = RunBladewood("--headless --frames 5 --data-dir " + folder.Path().string() + " --dump-ui " + dump.string());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<UIDump::Line> lines = ReadDump(dump);
  const auto play = Find(lines, PLAY_BUTTON, "button");
  ASSERT_TRUE(play) << ReadFile(dump);
  EXPECT_EQ((std::vector<int>{play->x, play->y, play->width, play->height}), (std::vector<int>{220, 1040, 640, 240}));
  EXPECT_EQ(play->text, "interactable");
  const auto caption = Find(lines, std::string(PLAY_BUTTON) + "/Caption", "label");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text, "Play");
  int buttons = 0;
  for (const UIDump::Line& line : lines) {
    if (line.kind != "button") continue;
    ++buttons;
    EXPECT_GE(std::min(line.width, line.height), 120) << line.path << " is too small for a thumb";
    EXPECT_EQ(line.path.rfind("MainMenuCanvas/", 0), 0u) << line.path << " shows on the title screen";
  }
  EXPECT_GE(buttons, 7) << "play, shop, upgrades, sound, vibration, contact, licence";
  EXPECT_TRUE(Find(lines, "MainMenuCanvas/TitleScreen/VersionLabel", "label"));
}

// The option captions are on the title screen from the first frame: they must show the stored
// options at once, not only after the screen is shown again.
TEST(Screens, TheTitleScreensOptionCaptionsShowTheStoredOptionsFromTheStart) {
  struct Case {
    int muted;
    int vibrationDisabled;
    const char* sound;
    const char* vibration;
  };
  for (const Case& c : {Case{0, 0, "ON", "ON"}, Case{1, 0, "OFF", "ON"}, Case{0, 1, "ON", "OFF"}, Case{1, 1, "OFF", "OFF"}}) {
    TempDir folder;
    engine::Preferences preferences(folder.Path() / engine::Preferences::FILE_NAME);
    preferences.SetInt("IsAudioMuted", c.muted);
    preferences.SetInt("IsVibrationDisabled", c.vibrationDisabled);
    ASSERT_TRUE(preferences.Save());
    const fs::path dump = folder.Path() / "title.txt";
    const auto result = RunBladewood("--headless --frames 3 --data-dir " + folder.Path().string() + " --dump-ui " + dump.string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<UIDump::Line> lines = ReadDump(dump);
    const auto sound = Find(lines, "MainMenuCanvas/TitleScreen/MainButtons/Options/SoundButton/Caption", "label");
    const auto vibration =
        Find(lines, "MainMenuCanvas/TitleScreen/MainButtons/Options/VibrationButton/Caption", "label");
    ASSERT_TRUE(sound && vibration) << ReadFile(dump);
    EXPECT_EQ(sound->text, c.sound) << "muted " << c.muted;
    EXPECT_EQ(vibration->text, c.vibration) << "vibration disabled " << c.vibrationDisabled;
  }
}

// "Reduce flashing" comes from the same preferences file: a file written before the option existed
// still loads (off), and a bad value of it is dropped alone, the other options kept.
TEST(Screens, TheReduceFlashingCaptionShowsTheStoredOptionAndABadValueCostsOnlyItself) {
  struct Case {
    const char* what;
    const char* preferences;  // the file's text
    const char* flashing;
    const char* sound;
  };
  const Case cases[] = {
      {"a file from before the option", R"({"IsAudioMuted": 1, "HasPlayedTuto": "1"})", "OFF", "OFF"},
      {"reduced", R"({"IsAudioMuted": 0, "ReduceFlashing": 1})", "ON", "ON"},
      {"switched back", R"({"ReduceFlashing": 0})", "OFF", "ON"},
      {"a value that is no number", R"({"IsAudioMuted": 1, "ReduceFlashing": [1]})", "OFF", "OFF"},
      {"a text", R"({"IsAudioMuted": 1, "ReduceFlashing": "yes"})", "OFF", "OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    std::ofstream(folder.Path() / engine::Preferences::FILE_NAME) << c.preferences;
    const fs::path dump = folder.Path() / "title.txt";
    const auto result = RunBladewood("--headless --frames 3 --data-dir " + folder.Path().string() + " --dump-ui " + dump.string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<UIDump::Line> lines = ReadDump(dump);
    const auto flashing = Find(lines, "MainMenuCanvas/TitleScreen/MainButtons/Options/ReduceFlashingButton/Caption", "label");
    const auto sound = Find(lines, "MainMenuCanvas/TitleScreen/MainButtons/Options/SoundButton/Caption", "label");
    ASSERT_TRUE(flashing && sound) << ReadFile(dump);
    EXPECT_EQ(flashing->text, c.flashing);
    EXPECT_EQ(sound->text, c.sound);
    EXPECT_TRUE(Find(lines, "MainMenuCanvas/TitleScreen/MainButtons/Options/ReduceFlashingButton/ReduceFlashingCaption",
                     "label"));
  }
}

TEST(Screens, ADumpIntoAFolderThatDoesNotExistIsRefusedBeforeAnythingIsPlayed) {
  TempDir folder;
  const fs::path dump = folder.Path() / "missing" / "title.txt";
  const auto result = RunBladewood("--headless --frames 5 --data-dir " + folder.Path().string() + " --dump-ui " + dump.string());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("--dump-ui"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(folder.Path() / "config.yox")) << "the save is not touched";
}

TEST(Screens, TheInRunDistanceUsesTheCulturesDecimalSeparator) {
  for (const auto& [culture, separator] : {std::pair{"fr-FR", ','}, std::pair{"en-US", '.'}}) {
    TempDir folder;
    const fs::path dump = folder.Path() / "run.txt";
    const auto result = RunBladewood("--headless --autoplay --frames 600 --culture " + std::string(culture) + " --data-dir " +
                                     folder.Path().string() + " --dump-ui " + dump.string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto distance = Find(ReadDump(dump), "InGameCanvas/Hud/DistanceLabel", "label");
    ASSERT_TRUE(distance) << ReadFile(dump);
    const std::size_t at = distance->text.find(separator);
    ASSERT_NE(at, std::string::npos) << culture << ": " << distance->text;
    EXPECT_EQ(distance->text.size() - at - 1, 2u) << "two decimals: " << distance->text;
    EXPECT_NE(distance->text, std::string("0") + separator + "00") << "the run is under way";
  }
}

TEST(Screens, ARecordingOfPressesReplaysToTheReportItWasMadeWith) {
  const fs::path recordings = fs::path(BLADEWOOD_TEST_DATA_DIR) / "recordings";
  TempDir folder;
  const fs::path report = folder.Path() / "report.json";
  const auto result = RunBladewood("--headless --replay " + (recordings / "presses.json").string() + " --data-dir " +
                                   folder.Path().string() + " --report " + report.string());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string written = ReadFile(report);
  EXPECT_EQ(nlohmann::json::parse(written),
            nlohmann::json::parse(testing_support::WithBuildOf(ReadFile(recordings / "presses-report.json"), written)));
}

// A whole bot session in this process, with a look at the screens while each panel is open.
class ShoppingSession : public ::testing::Test {
protected:
  void SetUp() override {
    engine::AppInfo::SetPersistentDataPath(m_folder.Path());
    m_content = std::make_unique<app::Content>(app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR));
  }
  void TearDown() override { engine::AppInfo::ResetPersistentDataPath(); }

  app::Session::Outcome Play() {
    app::Session::Options options;
    options.mode = app::Session::Mode::AUTOPLAY;
    options.seed = 3;
    options.orders.skill = app::BotSkill::Of(app::BotSkill::Level::PERFECT);
    options.orders.runs = 2;
    options.orders.spend = true;
    options.dumpUi = true;
    options.beforeFrame = [this](std::uint64_t, float) {
      if (!m_scene) return;
      const app::ScreenControls& screens = m_handles.screens;
      if (screens.shopPanel && screens.shopPanel->ActiveSelf()) {
        m_shop = UIDump::Lines(*m_scene);
      } else if (screens.upgradePanel && screens.upgradePanel->ActiveSelf()) {
        m_upgrades = UIDump::Lines(*m_scene);
      } else if (screens.play && screens.play->IsActiveAndEnabled()) {
        m_title = UIDump::Lines(*m_scene);
      }
    };
    return app::Session::Run(
        [this](engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
          m_scene = &scene;
          m_handles = app::MainScene::Build(scene, *m_content, std::move(input));
          return m_handles;
        },
        options);
  }

  TempDir m_folder;
  std::unique_ptr<app::Content> m_content;
  engine::Scene* m_scene = nullptr;
  app::SceneHandles m_handles;
  std::vector<UIDump::Line> m_shop;      // the last look at the open shop
  std::vector<UIDump::Line> m_upgrades;  // at the open upgrade panel
  std::vector<UIDump::Line> m_title;     // at the title screen, panels closed
};

TEST_F(ShoppingSession, TheBotBuysThroughTheScreensWhichShowTheBalanceTheCellsAndTheCheckMarks) {
  const app::Session::Outcome outcome = Play();
  ASSERT_EQ(outcome.ending, app::Session::Ending::DONE);
  ASSERT_EQ(outcome.report.runs.size(), 2u);
  for (const app::PlayerAction& action : outcome.recording.actions) {
    EXPECT_EQ(action.kind, app::PlayerAction::Kind::TAP) << "the bot only taps";
  }

  // The save holds a bought and equipped item, a range step and an extra heart.
  const game::GameState saved = LoadFrom(m_folder.Path());
  const game::ShopData& shop = *m_content->catalogue.m_shopData;
  int boughtItems = 0;
  for (const auto& category : shop.m_shopCategories) {
    for (const auto& item : category.m_content) {
      if (item->IsFree() || !saved.IsItemUnlocked(item->m_uniqueId)) continue;
      ++boughtItems;
    }
  }
  ASSERT_GE(boughtItems, 1);
  const int rangeId = m_content->catalogue.m_rangeUpgradeData->m_uniqueId;
  const int rangeStep = saved.GetUpgradeIndex(rangeId);
  EXPECT_GE(rangeStep, 1);
  const int heartId = m_content->catalogue.m_upgradeData->m_basicUpgradeDataList.at(0)->m_uniqueId;
  EXPECT_GE(saved.GetBasicUpgradeIndex(heartId), 1);

  // The title screen (its counter stands over the menus), once the shopping was done, showed the
  // balance the second run started with.
  const auto balance = Find(m_title, "MainMenuCanvas/CurrencyCounter/CurrencyLabel", "label");
  ASSERT_TRUE(balance);
  EXPECT_EQ(balance->text, std::to_string(outcome.report.runs[1].balanceBefore));

  ASSERT_FALSE(m_upgrades.empty()) << "the bot opened the upgrade panel";
  // The upgrade panel: the range track (the first part) lights its starting cell and one per step.
  std::vector<std::string> rangeCells;
  bool inFirstTrack = false;
  for (const UIDump::Line& line : m_upgrades) {
    if (line.path.ends_with("/UpgradeTrack")) {
      if (inFirstTrack) break;
      inFirstTrack = line.kind == "image";
    }
    if (inFirstTrack && line.path.ends_with("/Gauge/Cell")) rangeCells.push_back(line.color);
  }
  ASSERT_EQ(rangeCells.size(), m_content->catalogue.m_rangeUpgradeData->m_upgradeStateList.size())
      << "the range track's cells";
  for (std::size_t cell = 0; cell < rangeCells.size(); ++cell) {
    const bool lit = static_cast<int>(cell) <= rangeStep;
    EXPECT_EQ(rangeCells[cell].substr(7), lit ? "FF" : "4D") << "cell " << cell << " " << rangeCells[cell];
  }
  // The extra heart's part shows the amount held.
  const auto amount = Find(m_upgrades, "MainMenuCanvas/UpgradePanel/UpgradeList/BasicUpgrade/Amount", "label");
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->text, std::to_string(saved.GetBasicUpgradeIndex(heartId)));

  // The shop, as the bot left it after its last purchase: one check mark, on the equipped item of
  // the shown tab, and check boxes instead of prices on every owned item.
  int marks = 0;
  int boxes = 0;
  for (const UIDump::Line& line : m_shop) {
    if (line.path.ends_with("/CheckBox/CheckMark")) ++marks;
    if (line.path.ends_with("/CheckBox")) ++boxes;
  }
  EXPECT_EQ(marks, 1);
  EXPECT_GE(boxes, 2) << "the free item and the bought one";

  // The session ended on the game-over screen, whose dump was taken after the last frame.
  EXPECT_NE(outcome.uiDump.find("GameOverCanvas/GameOverScreen/ReplayButton button"), std::string::npos);
}

}  // namespace
