/*
 * Checks the two forms in which a session's figures leave the program: the JSON report and the
 * lines of text summing up each run and the whole session. A helper fills a run from its score and
 * duration, and the tests put such runs into a report, write it out and parse it again, or compare
 * the text itself where spelling matters. The per-span detail has to be purely additional, and the
 * names and order of the fields are pinned, since other programs may read them.
 */
#include "app/autoplay/RunReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Numbers.h"

namespace {

using app::RunFigures;
using app::RunReport;

// Only the score, the duration and what follows from them vary; the rest is fixed, so expected
// texts can be worked out by hand. A score of 55 over 20.0166683 s pays 55 + 200 = 255, the 200
// being half the square of the duration, 200.33, cut to a whole number. A score of 12 over 3.5 s
// pays 12 + 6 = 18.
RunFigures Figures(float score, float duration) {
  RunFigures run;
  run.score = score;
  run.durationSeconds = duration;
  // As the game pays, each term truncated and saturated; kept below the limit by the 100 of the balance.
  const std::int64_t payout = std::int64_t{game::TruncateToInt32(score)} + game::TruncateToInt32(duration * duration * 0.5f);
  // The sum is held in 64 bits because one term alone can reach the 32-bit limit. For 123456.789 s
  // the time term saturates at 2147483647; capping the payout at 100 less keeps the balance after
  // the run from overflowing when the starting 100 is added.
  run.computedCurrency = static_cast<std::int32_t>(std::min<std::int64_t>(payout, INT32_MAX - 100));
  // Deliberately unrelated to the computed payout, so a report that mixed up the two fields would
  // show.
  run.gainedCurrency = 40;
  run.kills = 12;
  run.perfectKills = 9;
  run.misses = 2;
  run.hitsTaken = 2;
  run.bestScoreBefore = 30.0f;
  // Strictly above the earlier best of 30, so of the two usual runs the one scoring 55 is a new
  // best and the one scoring 12 is not.
  run.newBest = score > 30.0f;
  run.balanceBefore = 100;
  run.balanceAfter = 100 + run.computedCurrency;
  run.tutorialShown = true;
  run.weaponRange = 1.15f;
  run.weaponRecoverySeconds = 0.45f;
  run.startFrame = 31;
  run.endFrame = 1400;
  return run;
}

TEST(RunReport, TheJsonHoldsEveryFigureOfEveryRunAndTheSessionsTotals) {
  RunReport report;
  report.seed = 7;
  report.skill = "good";
  report.frames = 2900;
  report.finalBalance = 512;
  report.bestScore = 55.0f;
  report.runs = {Figures(55.0f, 20.0166683f), Figures(12.0f, 3.5f)};
  // Parsing first makes these checks independent of spacing and field order, which other tests
  // cover. The parser's numbers compare by value, so 55 matches whether it was written as a whole
  // number or a decimal.
  const nlohmann::json json = nlohmann::json::parse(report.ToJson());

  EXPECT_EQ(json["seed"], 7);
  EXPECT_EQ(json["skill"], "good");
  EXPECT_EQ(json["replayed"], false);
  EXPECT_EQ(json["frames"], 2900);
  EXPECT_EQ(json["final_balance"], 512);
  EXPECT_EQ(json["best_score"], 55);
  ASSERT_EQ(json["runs"].size(), 2u);
  const nlohmann::json& first = json["runs"][0];
  const RunFigures& run = report.runs[0];
  EXPECT_EQ(first["score"], 55);
  EXPECT_EQ(first["computed_currency"], run.computedCurrency);
  EXPECT_EQ(first["gained_currency"], 40);
  EXPECT_EQ(first["kills"], 12);
  EXPECT_EQ(first["perfect_kills"], 9);
  EXPECT_EQ(first["misses"], 2);
  EXPECT_EQ(first["hits_taken"], 2);
  EXPECT_EQ(first["best_score_before"], 30);
  EXPECT_EQ(first["new_best"], true);
  EXPECT_EQ(first["balance_before"], 100);
  EXPECT_EQ(first["balance_after"], run.balanceAfter);
  EXPECT_EQ(first["tutorial_shown"], true);
  EXPECT_EQ(first["start_frame"], 31);
  EXPECT_EQ(first["end_frame"], 1400);
  EXPECT_EQ(json["runs"][1]["new_best"], false);
}

// Nine significant digits are enough to tell any two floats apart, so the value read back is the
// very same one. Trailing zeros are dropped, while 0.1 shows its ninth digit, as 0.100000001.
TEST(RunReport, DurationsAreWrittenWithNineSignificantDigitsAndReadBackAsTheSameFloat) {
  const struct {
    float duration;
    const char* written;
  } cases[] = {
      {20.0166683f, "\"duration_s\": 20.0166683,"},
      {3.5f, "\"duration_s\": 3.5,"},
      {0.1f, "\"duration_s\": 0.100000001,"},
      {0.0f, "\"duration_s\": 0,"},
      {123456.789f, "\"duration_s\": 123456.789,"},
  };
  for (const auto& c : cases) {
    RunReport report;
    report.runs = {Figures(10.0f, c.duration)};
    const std::string text = report.ToJson();
    // The comma at the end of each expected piece matters: without it a number written with
    // further digits would still match.
    EXPECT_NE(text.find(c.written), std::string::npos) << text;
    const float read = nlohmann::json::parse(text)["runs"][0]["duration_s"].get<float>();
    // Exact equality is intended here, because a near match would mean that digits were lost in
    // writing.
    EXPECT_EQ(read, c.duration);
  }
}

TEST(RunReport, TheSummaryLinesGiveEachRunAndTheTotal) {
  RunReport report;
  report.seed = 3;
  report.skill = "poor";
  report.finalBalance = 640;
  report.bestScore = 55.0f;
  report.runs = {Figures(55.0f, 20.0166683f), Figures(12.0f, 3.5f)};
  // The currency shown is the computed payout of 255, not the gained 40, and the balance is 100 +
  // 255 = 355. The duration is rounded to two decimals here, unlike in the JSON.
  EXPECT_EQ(RunReport::RunLine(1, report.runs[0]),
            "run 1: score 55 in 20.02 s, 12 kills (9 perfect), 2 misses, 2 hits taken, +255 currency (balance 355), "
            "new best, tutorial shown");
  // Kills and currency are summed over the runs, 255 + 18 = 273, but the best score and the
  // balance come from the report's own fields: 640 is no run's balance.
  EXPECT_EQ(report.TotalLine(), "2 runs (poor bot, seed 3): 24 kills (18 perfect), +273 currency; best score 55, balance 640");
  // The steps bought before a run, named with their prices, explain the balance's drop since the line before.
  RunFigures afterShopping = report.runs[1];
  afterShopping.upgradesBought = 2;
  // The two prices add up to the 39000 spent in the expected line. The balance there stays at 118,
  // since the line prints the run's stored figures and does not subtract the purchases itself.
  afterShopping.bought = {{"Recovery", 7000}, {"Range", 32000}};
  EXPECT_EQ(RunReport::RunLine(2, afterShopping),
            "run 2: bought Recovery for 7000, Range for 32000 (39000 spent); score 12 in 3.50 s, 12 kills (9 perfect), "
            "2 misses, 2 hits taken, +18 currency (balance 118), tutorial shown");
  RunReport shopping;
  shopping.runs = {afterShopping};
  const nlohmann::json bought = nlohmann::json::parse(shopping.ToJson())["runs"][0]["bought"];
  EXPECT_EQ(bought, nlohmann::json::parse(R"([{"name": "Recovery", "price": 7000}, {"name": "Range", "price": 32000}])"));
  report.replayed = true;
  // With one run left the noun turns singular and the sums shrink to that run, while best score
  // and balance stay as set on the report.
  report.runs.pop_back();
  EXPECT_EQ(report.TotalLine(), "1 run (poor bot, seed 3, replayed): 12 kills (9 perfect), +255 currency; best score 55, balance 640");
}

TEST(RunReport, TheDetailIsWrittenOnlyWhenAskedWithEverySeriesAndPurchase) {
  RunReport report;
  RunFigures run = Figures(55.0f, 20.0166683f);
  // Three spans, as a run of just over 20 s has. The counts add up to the run's own totals: 5 + 7
  // = 12 kills, 4 + 5 = 9 perfect ones and 1 + 1 = 2 hits.
  run.series.kills = {5, 7, 0};
  run.series.perfectKills = {4, 5, 0};
  run.series.hitsTaken = {0, 1, 1};
  run.series.spawns = {9, 10, 1};
  run.series.enemiesAlive = {2.5f, 0.1f, 0.0f};
  // One purchase of each of three kinds, to pin the word written for each; the quotes in the first
  // name check that names are escaped.
  run.series.purchases = {{app::Purchase::Kind::ITEM, 11, "Crimson \"Cloak\"", 5000},
                          {app::Purchase::Kind::UPGRADE, 100, "Range", 6000},
                          {app::Purchase::Kind::BASIC_UPGRADE, 200, "Extra Heart", 9000}};
  report.runs = {run};

  // Written before the detail is switched on, although the series are already filled: the flag
  // decides, not the presence of data. The parsed result is kept for the comparison at the end.
  const nlohmann::json plain = nlohmann::json::parse(report.ToJson());
  EXPECT_FALSE(plain["runs"][0].contains("detail")) << "the default report stays as it was";

  report.detail = true;
  const std::string text = report.ToJson();
  const nlohmann::json detail = nlohmann::json::parse(text)["runs"][0]["detail"];
  EXPECT_EQ(detail["span_s"], 10);
  EXPECT_EQ(detail["kills"], nlohmann::json::parse("[5, 7, 0]"));
  EXPECT_EQ(detail["perfect_kills"], nlohmann::json::parse("[4, 5, 0]"));
  EXPECT_EQ(detail["hits_taken"], nlohmann::json::parse("[0, 1, 1]"));
  EXPECT_EQ(detail["spawns"], nlohmann::json::parse("[9, 10, 1]"));
  // Looked up in the raw text, because parsing would hide how the averages are spelled; they
  // follow the nine-digit rule of the durations.
  EXPECT_NE(text.find("\"enemies_alive\": [2.5, 0.100000001, 0]"), std::string::npos) << text;
  EXPECT_EQ(detail["enemies_alive"][1].get<float>(), 0.1f);
  EXPECT_EQ(detail["purchases"], nlohmann::json::parse(R"([
      {"kind": "item", "id": 11, "name": "Crimson \"Cloak\"", "price": 5000},
      {"kind": "upgrade", "id": 100, "name": "Range", "price": 6000},
      {"kind": "basic_upgrade", "id": 200, "name": "Extra Heart", "price": 9000}])"));
  // Everything else of the run is as without the detail.
  nlohmann::json withoutDetail = nlohmann::json::parse(text);
  // Once the added block is removed, the two reports must be equal in every remaining field, so
  // asking for the detail cannot alter another figure.
  withoutDetail["runs"][0].erase("detail");
  EXPECT_EQ(withoutDetail, plain);
}

TEST(RunReport, ASessionWithoutRunsHasAnEmptyList) {
  const nlohmann::json json = nlohmann::json::parse(RunReport{}.ToJson());
  // Needed beside the next check, since a JSON null also counts as empty to the parser, and a
  // reader looping over the runs should find a list.
  EXPECT_TRUE(json["runs"].is_array());
  EXPECT_TRUE(json["runs"].empty());
}

// The report's fields, in their order: a reader (a script, a study) may rely on each of them, so a
// field that comes, goes or moves is a change of the documented report, made here on purpose.
TEST(RunReport, ItsFieldsAreTheDocumentedOnesInTheirOrder) {
  RunReport report;
  report.version = "9.8.7";
  report.runs = {Figures(55.0f, 20.0f)};
  // The order here is the order in the text. The run's list below has no "detail", because that
  // field appears only when the report's flag is set.
  const std::vector<std::string> session = {"format", "version", "content_sha256", "seed", "skill", "replayed",
                                            "frames", "final_balance", "best_score", "save_failures", "interrupted",
                                            "runs"};
  const std::vector<std::string> run = {"score", "duration_s", "computed_currency", "gained_currency", "kills",
                                        "perfect_kills", "misses", "hits_taken", "best_score_before", "new_best",
                                        "balance_before", "balance_after", "ad_reward", "tutorial_shown",
                                        "upgrades_bought", "bought", "range_step", "weapon_range", "recovery_step",
                                        "weapon_recovery_s", "start_frame", "end_frame"};
  const auto keys = [](const nlohmann::ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
  };
  // The ordered variant of the parser keeps fields as they stand in the text; the plain one sorts
  // them by name and would make the order checks meaningless.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(report.ToJson());
  EXPECT_EQ(keys(json), session);
  EXPECT_EQ(keys(json["runs"][0]), run);

  EXPECT_EQ(json["format"], RunReport::FORMAT);
  EXPECT_EQ(json["format"], 1) << "the first numbered format: change it with the README's fields";
  EXPECT_EQ(json["version"], "9.8.7");
  EXPECT_TRUE(json["content_sha256"].is_null()) << "unknown data is said to be unknown";
  EXPECT_EQ(json["interrupted"], false);
  report.contentSha256 = std::string(64, 'a');
  report.interrupted = true;
  const nlohmann::json named = nlohmann::json::parse(report.ToJson());
  EXPECT_EQ(named["content_sha256"], std::string(64, 'a'));
  EXPECT_EQ(named["interrupted"], true);
}

}  // namespace
