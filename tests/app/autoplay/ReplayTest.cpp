// The same seed and skill give the same session; a recorded session replayed from the same save
// plays the same runs, frame for frame.
#include <gtest/gtest.h>

#include "app/session/Session.h"
#include "app/autoplay/Recording.h"
#include "app/autoplay/SmallRunScene.h"
#include "support/TempDir.h"

namespace {

using namespace autoplay_testing;
using app::BotSkill;
using app::Session;
using app::Recording;

// A session with every kind of action: the tutorial's tap, kills, a poor bot's slow taps and
// misses, purchases, replay and play.
Session::Options BusySession() {
  Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::POOR, 3, 8.0f);
  options.orders.spend = true;
  return options;
}

TEST(Replay, TheSameSeedAndSkillGiveTheSameReportAndADifferentSeedAnother) {
  std::string reports[3];
  for (int i = 0; i < 3; ++i) {
    SmallRunScene game(/*tutorialPlayed=*/false);
    Session::Options options = BusySession();
    if (i == 2) options.seed = 8;
    reports[i] = game.Play(options).report.ToJson();
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_NE(reports[0], reports[2]) << "the bot's draws follow the seed";
}

TEST(Replay, ARecordedSessionReplaysFromTheSameSaveToTheSameRuns) {
  Recording recording;
  Session::Outcome recorded;
  {
    SmallRunScene game(/*tutorialPlayed=*/false);
    recorded = game.Play(BusySession());
    ASSERT_EQ(recorded.ending, Session::Ending::DONE);
    ASSERT_EQ(recorded.report.runs.size(), 3u);
    // Through its file, as --record and --replay pass it on.
    testing_support::TempDir folder;
    std::string error;
    ASSERT_TRUE(recorded.recording.Write(folder.Path() / "session.json", &error)) << error;
    recording = Recording::Read(folder.Path() / "session.json");
  }
  EXPECT_EQ(recording.actions, recorded.recording.actions);
  EXPECT_EQ(recording.frames, recorded.frames);
  EXPECT_EQ(recording.runs, 3);
  EXPECT_GT(recorded.report.runs[0].misses + recorded.report.runs[1].misses + recorded.report.runs[2].misses, 0)
      << "the session should hold misses too";
  EXPECT_GT(recorded.report.runs[2].upgradesBought, 0) << "and purchases";

  SmallRunScene fresh(/*tutorialPlayed=*/false);
  Session::Options options;
  options.mode = Session::Mode::REPLAY;
  options.replay = &recording;
  const Session::Outcome replayed = fresh.Play(options);
  EXPECT_EQ(replayed.ending, Session::Ending::DONE);
  EXPECT_EQ(replayed.startDifferences, "");
  EXPECT_EQ(replayed.frames, recorded.frames);
  EXPECT_TRUE(replayed.report.replayed);
  EXPECT_EQ(replayed.report.skill, "poor");
  EXPECT_EQ(replayed.report.runs, recorded.report.runs) << "score, kills, duration and every other figure";
  EXPECT_EQ(replayed.report.finalBalance, recorded.report.finalBalance);
}

TEST(Replay, AReplayFromAnotherSaveSaysHowTheSaveDiffersAndThatItDiverged) {
  SmallRunScene game(/*tutorialPlayed=*/false);
  const Session::Outcome recorded = game.Play(SmallRunScene::Autoplay(BotSkill::Level::PERFECT, 1, 5.0f));
  ASSERT_EQ(recorded.report.runs.size(), 1u);

  // The same folder after the session: the tutorial is played and the run's payout is in the balance,
  // so the recorded tutorial tap now strikes at nothing and the runs play out otherwise.
  Session::Options options;
  options.mode = Session::Mode::REPLAY;
  options.replay = &recorded.recording;
  const Session::Outcome replayed = game.Play(options);
  EXPECT_NE(replayed.startDifferences.find("the tutorial was not played then and is played now"), std::string::npos)
      << replayed.startDifferences;
  EXPECT_NE(replayed.startDifferences.find("balance 0 then"), std::string::npos) << replayed.startDifferences;
  EXPECT_NE(replayed.report.runs, recorded.report.runs);
}

}  // namespace
