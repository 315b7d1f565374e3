// The real program on the real authored scene, headless, played by the bot: the tutorial of a first
// start, the payout, progress that survives a restart, purchases the next run's weapon uses, and
// sessions that repeat exactly. Runs are kept short with --max-seconds: the bot then stops tapping
// and the enemies end the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ProgramTesting.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "game/core/GameTags.h"
#include "game/progression/BasicUpgradeData.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/WeaponUpgradeData.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using nlohmann::json;

// Twelve seconds is when the bot stops tapping, not when the run ends, so durations come out at 12
// or more.
constexpr const char* SHORT_RUNS = " --headless --autoplay --max-seconds 12";

// Malformed text makes the parser throw, which fails the test that asked for the file.
json ReadJson(const fs::path& file) { return json::parse(ReadFile(file)); }

// Plays in `folder` and returns the report; the program must succeed.
json Play(const fs::path& folder, const std::string& options) {
  // The report has the same name at each call, so a second Play in one folder replaces the first
  // one's file. Callers compare the returned values instead.
  const fs::path report = folder / "report.json";
  const ProgramResult result = RunBladewood(options + " --data-dir " + folder.string() + " --report " + report.string());
  // An ASSERT would not compile here, since it returns nothing and this function returns a value.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return fs::exists(report) ? ReadJson(report) : json::object();
}

// Opens the preferences file afresh, so it sees what the program left on disk. Only the key's
// presence counts, not its value.
bool HasPlayedTutorial(const fs::path& folder) {
  return engine::Preferences(folder / engine::Preferences::FILE_NAME).HasKey(game::GameTags::HAS_PLAYED_TUTO);
}

// The payout of a run: the whole score plus the whole part of half the squared duration, in 32-bit floats.
std::int32_t Payout(const json& run) {
  // Each part is cut to a whole number before the sum. A score of 130.9 and 12.5 seconds pay 130 +
  // 78 = 208, where cutting the sum of 130.9 and 78.125 would give 209.
  const float duration = run["duration_s"].get<float>();
  return static_cast<std::int32_t>(run["score"].get<float>()) + static_cast<std::int32_t>(duration * duration * 0.5f);
}

TEST(EndToEnd, AFirstStartShowsTheTutorialAndTheNextDoesNotWhileTheProgressSurvivesTheRestart) {
  TempDir folder;
  const json first = Play(folder.Path(), SHORT_RUNS);
  // Asserted before runs[0] is taken, which needs a run to exist.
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

  // The report is the program's own account; the save file is read too, to show that the same
  // figures reached the disk.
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
  // Nothing is bought between the starts, as the options lack --spend, so the balance grows by
  // exactly the second payout.
  EXPECT_EQ(secondRun["balance_after"].get<std::int32_t>(), first["final_balance"].get<std::int32_t>() + Payout(secondRun));
  EXPECT_EQ(LoadFrom(folder.Path()).m_hardCurrency, second["final_balance"].get<std::int32_t>());
}

// Seconds of a first run long enough that half its squared length alone pays for the cheapest first
// upgrade step, and for everything cheaper that the bot buys first (it spends on the cheapest thing of
// the menus).
int SecondsPayingForAFirstStep(const game::Catalogue& catalogue) {
  const game::WeaponUpgradeData& range = *catalogue.m_rangeUpgradeData;
  const game::WeaponUpgradeData& recovery = *catalogue.m_recoveryUpgradeData;
  // Index 0 is the step a weapon starts at, so index 1 holds the first price to pay.
  const std::int32_t cheapest = std::min(range.m_upgradeStateList[1].m_price, recovery.m_upgradeStateList[1].m_price);
  std::int64_t budget = cheapest;
  for (const auto& category : catalogue.m_shopData->m_shopCategories) {
    for (const auto& item : category.m_content) {
      // Only strictly cheaper things are added: these are what the bot would buy before it reaches
      // the step.
      if (!item->IsFree() && item->m_price < cheapest) budget += item->m_price;
    }
  }
  for (const auto& basic : catalogue.m_upgradeData->m_basicUpgradeDataList) {
    if (basic->m_price < cheapest) budget += basic->m_price;
  }
  // Solves duration * duration / 2 >= budget for the duration, rounds up and adds 2 seconds of
  // slack. A budget of 500 gives sqrt(1000) = 31.6, so 32 + 2 = 34 seconds, which pay 578. The
  // score comes on top and is not relied on.
  return static_cast<int>(std::ceil(std::sqrt(2.0 * static_cast<double>(budget)))) + 2;
}

TEST(EndToEnd, SpendBuysUpgradeStepsThatTheNextRunsWeaponUses) {
  const game::Catalogue catalogue = app::CatalogueLoader::Load(ShippedCatalogue());
  const game::WeaponUpgradeData& range = *catalogue.m_rangeUpgradeData;
  const game::WeaponUpgradeData& recovery = *catalogue.m_recoveryUpgradeData;
  const int seconds = SecondsPayingForAFirstStep(catalogue);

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

  // What the steps, the shop items and the basic upgrades cost left the balance between the runs.
  std::int32_t spent = 0;
  for (int step = 1; step <= rangeStep; ++step) spent += range.m_upgradeStateList[step].m_price;
  for (int step = 1; step <= recoveryStep; ++step) spent += recovery.m_upgradeStateList[step].m_price;
  for (const auto& category : catalogue.m_shopData->m_shopCategories) {
    for (const auto& item : category.m_content) {
      if (saved.IsItemUnlocked(item->m_uniqueId)) spent += item->m_price;
    }
  }
  for (const auto& basic : catalogue.m_upgradeData->m_basicUpgradeDataList) {
    spent += basic->m_price * std::max(0, saved.GetBasicUpgradeIndex(basic->m_uniqueId));
  }
  EXPECT_EQ(second["balance_before"].get<std::int32_t>(), first["balance_after"].get<std::int32_t>() - spent);
  EXPECT_EQ(report["final_balance"].get<std::int32_t>(),
            first["computed_currency"].get<std::int32_t>() + second["computed_currency"].get<std::int32_t>() - spent);
  EXPECT_EQ(saved.m_hardCurrency, report["final_balance"].get<std::int32_t>());
}

// Extra hearts held to the top of their range are sold no more: the bot spends on the rest.
TEST(EndToEnd, SpendGoesOnWithTheOtherPurchasesOnceTheHeartsAreAtTheirTop) {
  const game::Catalogue catalogue = app::CatalogueLoader::Load(ShippedCatalogue());
  TempDir folder;
  constexpr std::int32_t BALANCE = 1000000;
  {
    engine::AppInfo::SetPersistentDataPath(folder.Path());
    game::GameState state;
    state.SetDefaultBasicUpgrades(*catalogue.m_upgradeData);
    for (const auto& basic : catalogue.m_upgradeData->m_basicUpgradeDataList) {
      state.IncreaseBasicUpgradeAmount(*catalogue.m_upgradeData, basic->m_uniqueId, game::GameState::MAX_BASIC_UPGRADE_AMOUNT);
    }
    state.m_hardCurrency = BALANCE;
    game::SaveSystem::Save(state);
    engine::AppInfo::ResetPersistentDataPath();
  }
  const json report = Play(folder.Path(), " --headless --autoplay=perfect --runs 1 --spend --max-seconds 5");
  ASSERT_EQ(report["runs"].size(), 1u) << report.dump(2);
  const json& run = report["runs"][0];
  // All that costs no more than a heart comes to less than what was spent: dearer things were bought.
  std::int32_t heart = 0;
  for (const auto& basic : catalogue.m_upgradeData->m_basicUpgradeDataList) heart = std::max(heart, basic->m_price);
  std::int64_t upToAHeart = 0;
  for (const game::WeaponUpgradeData* track : {catalogue.m_rangeUpgradeData.Get(), catalogue.m_recoveryUpgradeData.Get()}) {
    for (std::size_t step = 1; step < track->m_upgradeStateList.size(); ++step) {
      if (track->m_upgradeStateList[step].m_price <= heart) upToAHeart += track->m_upgradeStateList[step].m_price;
    }
  }
  for (const auto& category : catalogue.m_shopData->m_shopCategories) {
    for (const auto& item : category.m_content) {
      if (!item->IsFree() && item->m_price <= heart) upToAHeart += item->m_price;
    }
  }
  ASSERT_LT(upToAHeart, BALANCE);
  EXPECT_GT(BALANCE - run["balance_before"].get<std::int64_t>(), upToAHeart) << run.dump(2);
  const game::GameState saved = LoadFrom(folder.Path());
  for (const auto& basic : catalogue.m_upgradeData->m_basicUpgradeDataList) {
    EXPECT_EQ(saved.GetBasicUpgradeIndex(basic->m_uniqueId), game::GameState::MAX_BASIC_UPGRADE_AMOUNT);
  }
}

// The buying policies on a fresh save holding 30000, worked by hand from the shipped prices: the
// cheapest first (the cloak at 5000, Range 1 at 6000, Recovery 1 at 7000, the axe at 8000; 4000 left
// buys nothing); the weapon's steps first (Range 1, Recovery 1, Range 2 at 12000, then the cloak
// with the last 5000); anything but a look first (Range 1, Recovery 1, the heart at 9000, then the
// cloak, 3000 left).
TEST(EndToEnd, EachBuyingPolicyBuysWhatItRanksFirstUntilNothingIsAffordable) {
  const game::Catalogue catalogue = app::CatalogueLoader::Load(ShippedCatalogue());
  const struct {
    const char* policy;
    std::vector<std::pair<std::string, int>> bought;  // kind and price, in the order bought
  } cases[] = {
      {"cheapest", {{"item", 5000}, {"upgrade", 6000}, {"upgrade", 7000}, {"item", 8000}}},
      {"upgrades-first", {{"upgrade", 6000}, {"upgrade", 7000}, {"upgrade", 12000}, {"item", 5000}}},
      {"cosmetics-last", {{"upgrade", 6000}, {"upgrade", 7000}, {"basic_upgrade", 9000}, {"item", 5000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.policy);
    TempDir folder;
    {
      engine::AppInfo::SetPersistentDataPath(folder.Path());
      game::GameState state;
      state.SetDefaultBasicUpgrades(*catalogue.m_upgradeData);
      state.m_hardCurrency = 30000;
      game::SaveSystem::Save(state);
      engine::AppInfo::ResetPersistentDataPath();
    }
    const json report = Play(folder.Path(), std::string(" --headless --autoplay=perfect --runs 1 --spend --buy ") +
                                                c.policy + " --max-seconds 2 --report-detail");
    ASSERT_EQ(report["runs"].size(), 1u) << report.dump(2);
    std::vector<std::pair<std::string, int>> bought;
    for (const json& purchase : report["runs"][0]["detail"]["purchases"]) {
      bought.emplace_back(purchase["kind"].get<std::string>(), purchase["price"].get<int>());
    }
    EXPECT_EQ(bought, c.bought);
  }
}

TEST(EndToEnd, TheReportsDetailCountsEachTenSecondsOfARunAndEveryPurchaseWithoutChangingThePlay) {
  const game::Catalogue catalogue = app::CatalogueLoader::Load(ShippedCatalogue());
  const std::string session = " --headless --autoplay=perfect --seed 3 --runs 2 --spend --max-seconds " +
                              std::to_string(SecondsPayingForAFirstStep(catalogue));
  TempDir plainIn;
  TempDir detailIn;
  const json plain = Play(plainIn.Path(), session);
  const json detailed = Play(detailIn.Path(), session + " --report-detail");
  ASSERT_EQ(detailed["runs"].size(), 2u) << detailed.dump(2);

  json withoutDetail = detailed;
  for (json& run : withoutDetail["runs"]) run.erase("detail");
  EXPECT_EQ(withoutDetail, plain) << "the detail is only heard, never changes a run";
  EXPECT_FALSE(plain["runs"][0].contains("detail"));

  for (const json& run : detailed["runs"]) {
    const json& detail = run["detail"];
    EXPECT_EQ(detail["span_s"], 10);
    const auto spans = static_cast<std::size_t>(std::ceil(run["duration_s"].get<float>() / 10.0));
    for (const char* series : {"kills", "perfect_kills", "hits_taken", "spawns", "enemies_alive"}) {
      EXPECT_EQ(detail[series].size(), spans) << series;
    }
    const auto sum = [&](const char* series) {
      std::int64_t total = 0;
      for (const json& value : detail[series]) total += value.get<std::int64_t>();
      return total;
    };
    EXPECT_EQ(sum("kills"), run["kills"].get<std::int64_t>());
    EXPECT_EQ(sum("perfect_kills"), run["perfect_kills"].get<std::int64_t>());
    EXPECT_EQ(sum("hits_taken"), run["hits_taken"].get<std::int64_t>());
    EXPECT_GE(sum("spawns"), run["kills"].get<std::int64_t>() + run["hits_taken"].get<std::int64_t>())
        << "every enemy killed or reaching the player was sent first";
    for (const json& alive : detail["enemies_alive"]) EXPECT_GE(alive.get<float>(), 0.0f);
  }

  // Before the second run the bot bought what the balance's drop says, each thing named and priced
  // as the catalogue has it; the upgrade steps among them are the report's own list.
  const json& first = detailed["runs"][0];
  const json& second = detailed["runs"][1];
  EXPECT_TRUE(first["detail"]["purchases"].empty());
  ASSERT_FALSE(second["detail"]["purchases"].empty());
  std::int64_t spent = 0;
  json upgrades = json::array();
  for (const json& purchase : second["detail"]["purchases"]) {
    spent += purchase["price"].get<std::int64_t>();
    const std::string kind = purchase["kind"];
    const int id = purchase["id"];
    if (kind == "item") {
      const game::BuyableObjectData* item = catalogue.m_shopData->GetBuyableData(id);
      ASSERT_NE(item, nullptr) << id;
      EXPECT_EQ(purchase["name"], item->m_name);
      EXPECT_EQ(purchase["price"], item->m_price);
    } else if (kind == "upgrade") {
      upgrades.push_back({{"name", purchase["name"]}, {"price", purchase["price"]}});
      ASSERT_NE(catalogue.m_upgradeData->GetUpgradeData(id), nullptr) << id;
    } else {
      EXPECT_EQ(kind, "basic_upgrade");
      ASSERT_NE(catalogue.m_upgradeData->GetBasicUpgradeData(id), nullptr) << id;
    }
  }
  EXPECT_EQ(second["balance_before"].get<std::int64_t>(), first["balance_after"].get<std::int64_t>() - spent);
  EXPECT_EQ(upgrades, second["bought"]);
}

TEST(EndToEnd, TheSameSeedAndSkillGiveTheSameReport) {
  const std::string session = " --headless --autoplay=poor --seed 5 --runs 2 --max-seconds 20";
  TempDir one;
  TempDir two;
  Play(one.Path(), session);
  Play(two.Path(), session);
  const std::string first = ReadFile(one.Path() / "report.json");
  // Two empty texts would be equal as well, so the comparison below means something only after
  // this check.
  EXPECT_FALSE(first.empty());
  // Compared as text, byte for byte. The two folders differ, so the report must hold nothing tied
  // to the place or moment of a run, such as a path or a clock time.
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
  // The recording's length in frames has to match what the session reported.
  EXPECT_EQ(recordingFile["frames"], recorded["frames"]);

  // No seed, skill or number of runs is given: the replay takes them from the recording. It starts
  // in an empty folder, as the recorded session did, so the balances can match as well.
  const json replayed = Play(replayedIn.Path(), " --headless --replay " + recording.string());
  EXPECT_TRUE(replayed["replayed"].get<bool>());
  EXPECT_EQ(replayed["seed"], 9);
  ASSERT_EQ(replayed["runs"].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The main figures are compared one at a time, so a failure names the run and the figure. The
    // comparison of all runs after the loop covers the rest, purchases included.
    for (const char* figure : {"score", "kills", "perfect_kills", "duration_s", "misses", "hits_taken"}) {
      EXPECT_EQ(replayed["runs"][i][figure], recorded["runs"][i][figure]) << figure;
    }
  }
  EXPECT_EQ(replayed["runs"], recorded["runs"]);
}

// With --end-at-limit a run the bot survives ends at the limit and pays for those seconds only, where
// without it the enemies take their time to end it (a run past the limit pays for seconds nobody
// played); a poor bot's death before the limit is untouched; the recording ends the run on the same
// frame when replayed.
TEST(EndToEnd, AtTheTimeLimitARunEndsThereWhenToldToAndItsReplayEndsItThereToo) {
  const struct {
    const char* skill;
    bool endAtLimit;
    float limit;
  } cases[] = {{"perfect", true, 15.0f}, {"perfect", false, 15.0f}, {"poor", true, 60.0f}};  // the poor bot dies first
  for (const auto& c : cases) {
    const bool perfect = std::string(c.skill) == "perfect";
    SCOPED_TRACE(std::string(c.skill) + (c.endAtLimit ? " ending at the limit" : " left to the enemies"));
    TempDir recordedIn;
    TempDir replayedIn;
    const fs::path recording = recordedIn.Path() / "session.json";
    const json recorded =
        Play(recordedIn.Path(), fmt::format(" --headless --report-detail --runs 2 --seed 4 --max-seconds {} --autoplay={}{} --record {}",
                                            c.limit, c.skill, c.endAtLimit ? " --end-at-limit" : "", recording.string()));
    ASSERT_EQ(recorded["runs"].size(), 2u);
    bool anyAlive = false;
    for (const json& run : recorded["runs"]) {
      const float seconds = run["duration_s"].get<float>();
      const bool alive = run["detail"]["ended_alive"].get<bool>();
      anyAlive = anyAlive || alive;
      EXPECT_EQ(alive, c.endAtLimit && seconds >= c.limit - 0.05f) << seconds << " s";
      if (alive) {
        EXPECT_NEAR(seconds, c.limit, 0.05f);
        EXPECT_EQ(run["computed_currency"], Payout(run));
      }
      if (perfect && !c.endAtLimit) {
        EXPECT_GT(seconds, c.limit + 1.0f) << "the enemies need time to end the run";
      }
    }
    EXPECT_EQ(anyAlive, perfect && c.endAtLimit);
    EXPECT_EQ(ReadFile(recording).find("\"time-limit\"") != std::string::npos, anyAlive);
    const json replayed = Play(replayedIn.Path(), " --headless --report-detail --replay " + recording.string());
    EXPECT_EQ(replayed["runs"], recorded["runs"]);
  }
}

// The player's save is the player's: where no display exists the bot plays one run on a scratch copy
// of it and says so, and a window that cannot open on the display there is stops the program with the
// reason, before anything is played. Either way the save is as it was, and no scratch copy is left.
TEST(EndToEnd, WithoutAWindowThePlayersSaveIsLeftAsItIs) {
  TempDir files;
  const fs::path noFonts = files.Path() / "no-fonts.conf";  // a font configuration that knows no font
  std::ofstream(noFonts) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (files.Path() / "none").string()
                         << "</dir><cachedir>" << (files.Path() / "cache").string() << "</cachedir></fontconfig>\n";
  // The window's own leaks are checked by the window tests (Mesa keeps memory LeakSanitizer cannot name).
  const std::string window = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ";
  const struct {
    const char* name;
    std::string environment;
    int exitCode;
    std::string says;
  } cases[] = {
      {"no display", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 0,
       "no display found; the bot plays one run headless, on a scratch copy of the save"},
      {"a video driver that does not start", window + "SDL_VIDEODRIVER=bladewood-no-such-driver", 1,
       "the window cannot open: SDL cannot start its video"},
      {"no font", window + "SDL_VIDEODRIVER=offscreen FONTCONFIG_FILE=" + noFonts.string(), 1,
       "the window cannot open: the font DejaVu Sans (regular) is not installed (Debian: fonts-dejavu-core)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    TempDir scratch;
    game::GameState played = ShippedNewSave();
    played.m_hardCurrency = 777;
    SaveIn(folder.Path(), played, true);
    const std::string before = ReadFile(folder.Path() / "config.yox");
    const fs::path report = files.Path() / "report.json";
    fs::remove(report);

    const ProgramResult result = RunBladewood("--max-seconds 5 --data-dir " + folder.Path().string() + " --report " + report.string(),
                                              "env " + c.environment + " TMPDIR=" + scratch.Path().string());
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(folder.Path() / "config.yox"), before) << "the save is as it was";
    EXPECT_TRUE(fs::is_empty(scratch.Path())) << "no scratch copy is left behind";
    if (c.exitCode == 0) {
      EXPECT_NE(result.out.find("run 1: score "), std::string::npos) << result.out;
      EXPECT_NE(result.out.find("1 run (good bot, seed 0)"), std::string::npos) << result.out;
      EXPECT_EQ(result.out.find("run 2"), std::string::npos) << result.out;
      ASSERT_TRUE(fs::exists(report));
      EXPECT_EQ(json::parse(ReadFile(report))["runs"][0]["balance_before"], 777) << "the copy started from the save";
    } else {
      EXPECT_EQ(result.out, "") << "nothing was played";
      EXPECT_FALSE(fs::exists(report));
    }
  }
}

}  // namespace
