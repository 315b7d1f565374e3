// The real program on the real authored scene, headless, played by the bot: the tutorial of a first
// start, the payout, progress that survives a restart, purchases the next run's weapon uses, and
// sessions that repeat exactly. Runs are kept short with --max-seconds: the bot then stops tapping
// and the enemies end the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ProgramTesting.h"
#include "engine/device/Preferences.h"
#include "game/core/GameTags.h"
#include "game/progression/WeaponUpgradeData.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using nlohmann::json;

constexpr const char* SHORT_RUNS = " --headless --autoplay --max-seconds 12";

json ReadJson(const fs::path& file) { return json::parse(ReadFile(file)); }

// Plays in `folder` and returns the report; the program must succeed.
json Play(const fs::path& folder, const std::string& options) {
  const fs::path report = folder / "report.json";
  const ProgramResult result = RunBladewood(options + " --data-dir " + folder.string() + " --report " + report.string());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return fs::exists(report) ? ReadJson(report) : json::object();
}

bool HasPlayedTutorial(const fs::path& folder) {
  return engine::Preferences(folder / engine::Preferences::FILE_NAME).HasKey(game::GameTags::HAS_PLAYED_TUTO);
}

// The payout of a run: the whole score plus the whole part of half the squared duration, in 32-bit floats.
std::int32_t Payout(const json& run) {
  const float duration = run["duration_s"].get<float>();
  return static_cast<std::int32_t>(run["score"].get<float>()) + static_cast<std::int32_t>(duration * duration * 0.5f);
}

TEST(EndToEnd, AFirstStartShowsTheTutorialAndTheNextDoesNotWhileTheProgressSurvivesTheRestart) {
  TempDir folder;
  const json first = Play(folder.Path(), SHORT_RUNS);
  ASSERT_EQ(first["runs"].size(), 1u) << first.dump(2);
  const json& firstRun = first["runs"][0];
  EXPECT_TRUE(firstRun["tutorial_shown"].get<bool>());
  EXPECT_TRUE(HasPlayedTutorial(folder.Path()));
  EXPECT_GE(firstRun["duration_s"].get<float>(), 12.0f);
  EXPECT_GT(firstRun["kills"].get<int>(), 0) << "the bot played on after the tutorial";
  EXPECT_EQ(firstRun["computed_currency"].get<std::int32_t>(), Payout(firstRun));
  EXPECT_EQ(firstRun["balance_before"].get<std::int32_t>(), 0);
  EXPECT_EQ(firstRun["balance_after"].get<std::int32_t>(), Payout(firstRun));
  EXPECT_TRUE(firstRun["new_best"].get<bool>());

  const game::GameState saved = LoadFrom(folder.Path());
  EXPECT_EQ(saved.m_hardCurrency, first["final_balance"].get<std::int32_t>());
  EXPECT_EQ(saved.m_bestScore, first["best_score"].get<float>());

  // A new start of the program in the same folder.
  const json second = Play(folder.Path(), SHORT_RUNS + std::string(" --seed 1"));
  ASSERT_EQ(second["runs"].size(), 1u) << second.dump(2);
  const json& secondRun = second["runs"][0];
  EXPECT_FALSE(secondRun["tutorial_shown"].get<bool>());
  EXPECT_EQ(secondRun["balance_before"], first["final_balance"]);
  EXPECT_EQ(secondRun["best_score_before"], first["best_score"]);
  EXPECT_EQ(secondRun["balance_after"].get<std::int32_t>(), first["final_balance"].get<std::int32_t>() + Payout(secondRun));
  EXPECT_EQ(LoadFrom(folder.Path()).m_hardCurrency, second["final_balance"].get<std::int32_t>());
}

TEST(EndToEnd, SpendBuysUpgradeStepsThatTheNextRunsWeaponUses) {
  const game::Catalogue catalogue = game::CatalogueLoader::Load(ShippedCatalogue());
  const game::WeaponUpgradeData& range = *catalogue.m_rangeUpgradeData;
  const game::WeaponUpgradeData& recovery = *catalogue.m_recoveryUpgradeData;
  // A first run long enough that half its squared length alone pays for the cheapest first step.
  const std::int32_t cheapest = std::min(range.m_upgradeStateList[1].m_price, recovery.m_upgradeStateList[1].m_price);
  const int seconds = static_cast<int>(std::ceil(std::sqrt(2.0 * cheapest))) + 2;

  TempDir folder;
  const json report = Play(folder.Path(), " --headless --autoplay=perfect --runs 2 --spend --max-seconds " +
                                              std::to_string(seconds));
  ASSERT_EQ(report["runs"].size(), 2u) << report.dump(2);
  const json& first = report["runs"][0];
  const json& second = report["runs"][1];
  EXPECT_EQ(first["upgrades_bought"], 0) << "nothing is affordable before the first run";
  ASSERT_GE(second["upgrades_bought"].get<int>(), 1) << "the first run pays for the cheapest step";

  // The steps are saved, and the second run's weapon stands at them, with their values.
  const game::GameState saved = LoadFrom(folder.Path());
  const int rangeStep = saved.GetUpgradeIndex(range.m_uniqueId);
  const int recoveryStep = saved.GetUpgradeIndex(recovery.m_uniqueId);
  EXPECT_EQ(rangeStep + recoveryStep, second["upgrades_bought"].get<int>());
  EXPECT_EQ(second["range_step"], rangeStep);
  EXPECT_EQ(second["recovery_step"], recoveryStep);
  EXPECT_EQ(second["weapon_range"].get<float>(), range.GetUpgradeValue(rangeStep));
  EXPECT_EQ(second["weapon_recovery_s"].get<float>(), recovery.GetUpgradeValue(recoveryStep));
  EXPECT_EQ(first["weapon_range"].get<float>(), range.GetUpgradeValue(0));
  EXPECT_EQ(first["weapon_recovery_s"].get<float>(), recovery.GetUpgradeValue(0));

  // What the steps cost left the balance between the runs.
  std::int32_t spent = 0;
  for (int step = 1; step <= rangeStep; ++step) spent += range.m_upgradeStateList[step].m_price;
  for (int step = 1; step <= recoveryStep; ++step) spent += recovery.m_upgradeStateList[step].m_price;
  EXPECT_EQ(second["balance_before"].get<std::int32_t>(), first["balance_after"].get<std::int32_t>() - spent);
  EXPECT_EQ(report["final_balance"].get<std::int32_t>(),
            first["computed_currency"].get<std::int32_t>() + second["computed_currency"].get<std::int32_t>() - spent);
  EXPECT_EQ(saved.m_hardCurrency, report["final_balance"].get<std::int32_t>());
}

TEST(EndToEnd, TheSameSeedAndSkillGiveTheSameReport) {
  const std::string session = " --headless --autoplay=poor --seed 5 --runs 2 --max-seconds 20";
  TempDir one;
  TempDir two;
  Play(one.Path(), session);
  Play(two.Path(), session);
  const std::string first = ReadFile(one.Path() / "report.json");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, ReadFile(two.Path() / "report.json"));
}

TEST(EndToEnd, ARecordedSessionReplaysToTheSameScoresKillsAndDurations) {
  TempDir recordedIn;
  TempDir replayedIn;
  const fs::path recording = recordedIn.Path() / "session.json";
  const json recorded =
      Play(recordedIn.Path(), " --headless --autoplay=poor --seed 9 --runs 2 --spend --max-seconds 30 --record " +
                                  recording.string());
  ASSERT_EQ(recorded["runs"].size(), 2u);
  const json recordingFile = ReadJson(recording);
  EXPECT_EQ(recordingFile["seed"], 9);
  EXPECT_EQ(recordingFile["runs"], 2);
  EXPECT_EQ(recordingFile["frames"], recorded["frames"]);

  const json replayed = Play(replayedIn.Path(), " --headless --replay " + recording.string());
  EXPECT_TRUE(replayed["replayed"].get<bool>());
  EXPECT_EQ(replayed["seed"], 9);
  ASSERT_EQ(replayed["runs"].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    for (const char* figure : {"score", "kills", "perfect_kills", "duration_s", "misses", "hits_taken"}) {
      EXPECT_EQ(replayed["runs"][i][figure], recorded["runs"][i][figure]) << figure;
    }
  }
  EXPECT_EQ(replayed["runs"], recorded["runs"]);
}

TEST(EndToEnd, WithoutADisplayTheProgramSaysSoAndTheBotPlaysOneRun) {
  TempDir folder;
  const ProgramResult plain =
      RunBladewood("--max-seconds 5 --data-dir " + folder.Path().string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_NE(plain.out.find("run 1: score "), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("1 run (good bot, seed 0)"), std::string::npos) << plain.out;
  EXPECT_EQ(plain.out.find("run 2"), std::string::npos) << plain.out;
  EXPECT_NE(plain.err.find("no display found; playing headless, one run by the bot"), std::string::npos) << plain.err;
}

}  // namespace
