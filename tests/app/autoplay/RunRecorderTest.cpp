// The run recorder's series (--report-detail) on the small run scene, whose spawner sends one enemy a
// second: a span per 10 s of the run, counts that add up to the run's totals, the spawns as sent,
// the enemies on the road, and every purchase before a run.
#include "app/autoplay/RunRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "app/autoplay/SmallRunScene.h"

namespace {

using namespace autoplay_testing;
using app::BotSkill;
using app::Session;
using app::Purchase;
using app::RunFigures;
using app::RunSeries;

template <class T>
T Sum(const std::vector<T>& values) {
  return std::accumulate(values.begin(), values.end(), T{});
}

TEST(RunSeries, ARunHasOneSpanPerTenSecondsOrPartOfThemAndAnInstantFallsInItsOwn) {
  const struct {
    float seconds;
    std::size_t spans;  // of a run that long
    std::size_t span;   // holding that instant
  } cases[] = {
      {0.0f, 1, 0}, {-1.0f, 1, 0}, {0.02f, 1, 0}, {9.99f, 1, 0}, {10.0f, 1, 1},
      {10.01f, 2, 1}, {300.3f, 31, 30}, {NAN, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(RunSeries::SpanCount(c.seconds), c.spans);
    EXPECT_EQ(RunSeries::SpanOf(c.seconds), c.span);
  }
}

TEST(RunRecorder, KeptSeriesHaveASpanPerTenSecondsAndAddUpToTheRunsTotals) {
  SmallRunScene game;
  Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::GOOD, 2, 25.0f);
  options.orders.spend = true;
  options.reportDetail = true;
  const Session::Outcome outcome = game.Play(options);
  ASSERT_EQ(outcome.ending, Session::Ending::DONE);
  ASSERT_EQ(outcome.report.runs.size(), 2u);
  EXPECT_TRUE(outcome.report.detail);

  for (const RunFigures& run : outcome.report.runs) {
    SCOPED_TRACE(run.startFrame);
    const RunSeries& series = run.series;
    const std::size_t spans = RunSeries::SpanCount(run.durationSeconds);
    ASSERT_GE(spans, 3u) << "the bot plays 25 s, then the enemies need a moment to end the run";
    EXPECT_EQ(series.kills.size(), spans);
    EXPECT_EQ(series.perfectKills.size(), spans);
    EXPECT_EQ(series.hitsTaken.size(), spans);
    EXPECT_EQ(series.spawns.size(), spans);
    EXPECT_EQ(series.enemiesAlive.size(), spans);
    EXPECT_EQ(Sum(series.kills), run.kills);
    EXPECT_EQ(Sum(series.perfectKills), run.perfectKills);
    EXPECT_EQ(Sum(series.hitsTaken), run.hitsTaken);
    EXPECT_EQ(run.hitsTaken, BASE_HEALTH);
    EXPECT_EQ(series.hitsTaken.front(), 0) << "no enemy reaches the player while the bot plays";
    EXPECT_GT(series.hitsTaken.back() + series.hitsTaken[spans - 2], 0) << "the hits come once the hands are off";
    for (std::size_t i = 0; i < spans; ++i) EXPECT_GE(series.perfectKills[i], 0) << i;

    // One enemy a second of run time, the first one second in: a whole span sends ten (nine for the
    // first, the frame of a span's last enemy may fall just past its edge).
    const auto sent = static_cast<std::int32_t>(std::floor(run.durationSeconds / SPAWN_INTERVAL));
    EXPECT_NEAR(Sum(series.spawns), sent, 1);
    EXPECT_NEAR(series.spawns[0], 9, 1);
    for (std::size_t i = 1; i + 1 < spans; ++i) EXPECT_NEAR(series.spawns[i], 10, 1) << i;

    // The enemies on the road, time-weighted: never more than the pool holds, and some at all times
    // once the first has come.
    for (std::size_t i = 0; i < spans; ++i) {
      EXPECT_GT(series.enemiesAlive[i], 0.0f) << i;
      EXPECT_LE(series.enemiesAlive[i], 12.0f) << i;
    }
  }

  // The first run comes from a fresh save; before the second the bot bought both steps (the
  // cheaper first), named and priced as the upgrade list says.
  EXPECT_TRUE(outcome.report.runs[0].series.purchases.empty());
  const RunFigures& second = outcome.report.runs[1];
  ASSERT_EQ(second.series.purchases.size(), second.bought.size());
  EXPECT_EQ(second.series.purchases,
            (std::vector<Purchase>{{Purchase::Kind::UPGRADE, RECOVERY_TRACK_ID, "Recovery", RECOVERY_STEP_PRICE},
                                   {Purchase::Kind::UPGRADE, RANGE_TRACK_ID, "Range", RANGE_STEP_PRICE}}));
}

TEST(RunRecorder, WithoutDetailNoSeriesIsKeptAndTheReportSaysSo) {
  SmallRunScene game;
  const Session::Outcome outcome = game.Play(SmallRunScene::Autoplay(BotSkill::Level::GOOD, 1, 12.0f));
  ASSERT_EQ(outcome.report.runs.size(), 1u);
  EXPECT_FALSE(outcome.report.detail);
  EXPECT_EQ(outcome.report.runs[0].series, RunSeries{});
}

}  // namespace
