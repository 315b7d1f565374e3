// The session stepped one frame at a time, as a display callback steps it: each Frame runs one
// frame, says whether another follows, and the outcome is the one of a session run to its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/SmallRunScene.h"
#include "app/session/Session.h"

namespace app {
namespace {

using autoplay_testing::SmallRunScene;

// Calls Frame until it says no more, counting the calls that ran a frame.
struct Stepped {
  std::uint64_t framesSaidToFollow = 0;
  Session::Outcome outcome;
};
Stepped StepByHand(SmallRunScene& game, const Session::Options& options, std::vector<std::uint64_t>* measured = nullptr) {
  Session::Options withMeasure = options;
  if (measured) withMeasure.beforeFrame = [measured](std::uint64_t frame, float) { measured->push_back(frame); };
  Session session(game.Builder(), withMeasure);
  Stepped stepped;
  if (session.Start()) {
    ++stepped.framesSaidToFollow;
    while (session.Frame()) ++stepped.framesSaidToFollow;
  }
  EXPECT_FALSE(session.Frame()) << "nothing runs once the session is over";
  stepped.outcome = session.Finish();
  return stepped;
}

TEST(Session, EachFrameCallRunsOneFrameAndTheLastSaysNoneFollows) {
  const struct {
    const char* name;
    Session::Mode mode;
    std::uint64_t limit;
    Session::Ending ending;
  } cases[] = {
      {"nobody plays", Session::Mode::IDLE, 7, Session::Ending::DONE},
      {"the bot stopped by the limit", Session::Mode::AUTOPLAY, 90, Session::Ending::FRAME_LIMIT},
      {"a single frame", Session::Mode::IDLE, 1, Session::Ending::DONE},
  };
  for (const auto& c : cases) {
    SmallRunScene game;
    Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::GOOD, 1, 30.0f);
    options.mode = c.mode;
    options.frameLimit = c.limit;
    std::vector<std::uint64_t> measured;
    const Stepped stepped = StepByHand(game, options, &measured);
    EXPECT_EQ(stepped.framesSaidToFollow, c.limit) << c.name;
    EXPECT_EQ(stepped.outcome.frames, c.limit) << c.name;
    EXPECT_EQ(stepped.outcome.ending, c.ending) << c.name;
    // Before every frame, with its number, and once after the last.
    ASSERT_EQ(measured.size(), c.limit + 1) << c.name;
    for (std::size_t i = 0; i < measured.size(); ++i) EXPECT_EQ(measured[i], i + 1) << c.name;
  }
}

TEST(Session, ASessionSteppedByHandEndsAsOneRunToItsEnd) {
  std::string reports[2];
  std::uint64_t frames[2] = {};
  for (int i = 0; i < 2; ++i) {
    SmallRunScene game(/*tutorialPlayed=*/false);
    Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::GOOD, 2, 8.0f);
    options.orders.spend = true;
    options.orders.keepActions = true;
    const Session::Outcome outcome = i == 0 ? game.Play(options) : StepByHand(game, options).outcome;
    ASSERT_EQ(outcome.ending, Session::Ending::DONE);
    ASSERT_EQ(outcome.report.runs.size(), 2u);
    reports[i] = outcome.report.ToJson();
    frames[i] = outcome.recording.frames;
  }
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_EQ(frames[1], frames[0]);
}

// A stop asked for between two frames ends the session there, with the frames run so far.
TEST(Session, AStopAskedForBetweenFramesEndsTheSessionAfterTheFrameUnderWay) {
  SmallRunScene game;
  Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::GOOD, 1, 30.0f);
  std::uint64_t frame = 0;
  options.beforeFrame = [&frame](std::uint64_t next, float) { frame = next; };
  options.stopRequested = [&frame] { return frame == 25; };  // asked before frame 26
  Session session(game.Builder(), options);
  ASSERT_TRUE(session.Start());
  int calls = 0;
  while (session.Frame()) ++calls;
  EXPECT_EQ(calls, 24) << "the 25th frame's call says none follows";
  const Session::Outcome outcome = session.Finish();
  EXPECT_EQ(outcome.ending, Session::Ending::STOPPED);
  EXPECT_EQ(outcome.frames, 25u);
}

TEST(Session, AStopAskedForBeforeTheFirstFrameRunsNone) {
  SmallRunScene game;
  Session::Options options = SmallRunScene::Autoplay(BotSkill::Level::GOOD, 1, 30.0f);
  options.stopRequested = [] { return true; };  // before the first frame
  Session session(game.Builder(), options);
  EXPECT_FALSE(session.Start());
  EXPECT_FALSE(session.Frame());
  const Session::Outcome outcome = session.Finish();
  EXPECT_EQ(outcome.ending, Session::Ending::STOPPED);
  EXPECT_EQ(outcome.frames, 0u);
}

}  // namespace
}  // namespace app
