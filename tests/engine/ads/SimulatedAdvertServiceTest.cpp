/*
 * Drives a simulated advert service frame by frame and compares the callbacks it makes with
 * expected lines of text. A journal listener turns each callback into a string, so a single vector
 * comparison checks kind, order and number together. Time moves only through Advance, so a show
 * can start only after Initialize and enough frames to pass the ready delay. Most tests share the
 * fixture's service, while those that need several runs or special listeners build a fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/SimulatedAdvertService.h"
#include "engine/log/Log.h"

using engine::ShowResult;
using engine::SimulatedAdvertService;

namespace {

// Writes every callback as one line: "ready video", "finish rewardedVideo 2" ...
class Journal : public engine::AdvertListener {
public:
  std::vector<std::string> lines;
  void OnAdvertReady(const std::string& placementId) override { lines.push_back("ready " + placementId); }
  void OnAdvertStart(const std::string& placementId) override { lines.push_back("start " + placementId); }
  void OnAdvertError(const std::string& message) override { lines.push_back("error " + message); }
  void OnAdvertFinish(const std::string& placementId, ShowResult result) override {
    // The enum's number becomes part of the text, so renumbering ShowResult breaks the expected
    // lines: 0 ends a refused show, 1 a skipped rewarded video, 2 a finished one.
    lines.push_back("finish " + placementId + " " + std::to_string(static_cast<int>(result)));
  }
};

constexpr float FRAME = 1.0f / 60.0f;

struct SimulatedAdvertServiceTest : ::testing::Test {
  engine::LogCapture log;
  SimulatedAdvertService service;
  Journal journal;

  SimulatedAdvertServiceTest() { service.AddListener(journal); }
  void Seconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 10 s gives 600 frames even if the division
    // lands just below 600.
    for (int frame = 0; frame < static_cast<int>(seconds / FRAME + 0.5f); ++frame) service.Advance(FRAME);
  }
  void BecomeReady() {
    service.Initialize("1000001", true);
    Seconds(SimulatedAdvertService::READY_DELAY + FRAME);
    // Drops the ready lines, and whatever the test heard before, so later comparisons hold only
    // what follows.
    journal.lines.clear();
  }
};

TEST_F(SimulatedAdvertServiceTest, BecomesReadyShortlyAfterInitialisationAndNeverWithout) {
  Seconds(10.0f);
  EXPECT_FALSE(service.IsReady());
  service.Initialize("1000001", true);
  EXPECT_EQ(service.GameId(), "1000001");
  EXPECT_TRUE(service.IsTestMode());
  EXPECT_FALSE(service.IsReady());
  Seconds(SimulatedAdvertService::READY_DELAY + FRAME);
  EXPECT_TRUE(service.IsReady());
  EXPECT_TRUE(service.IsReady("rewardedVideo"));
  EXPECT_FALSE(service.IsReady("banner"));
  // The exact match also proves that the ten seconds before Initialize produced no callback.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
}

TEST_F(SimulatedAdvertServiceTest, ARewardedVideoEndsAfterItsCountdownOrWhenSkippedPastTwoSeconds) {
  const struct {
    const char* name;
    const char* placement;
    float skipAt;  // seconds into the show; negative: never skipped
    std::vector<std::string> expected;
    float length;  // seconds until the show ended
  } cases[] = {
      {"watched to the end", "rewardedVideo", -1.0f, {"start rewardedVideo", "finish rewardedVideo 2"}, 5.0f},
      {"skipped at 2.1 s", "rewardedVideo", 2.1f, {"start rewardedVideo", "finish rewardedVideo 1"}, 2.1f},
      {"a skip at 1.9 s is refused", "rewardedVideo", 1.9f, {"start rewardedVideo", "finish rewardedVideo 2"}, 5.0f},
      {"a plain video skipped still finishes", "video", 2.5f, {"start video", "finish video 2"}, 2.5f},
  };
  for (const auto& c : cases) {
    SimulatedAdvertService fresh;
    Journal heard;
    fresh.AddListener(heard);
    fresh.Initialize("1000001", false);
    // One second of frames; this is a fixed count, so READY_DELAY has to stay below it for the
    // show to start.
    for (int i = 0; i < 60; ++i) fresh.Advance(FRAME);
    heard.lines.clear();

    fresh.Show(c.placement);
    EXPECT_TRUE(fresh.IsShowing()) << c.name;
    EXPECT_FALSE(fresh.IsReady()) << c.name << ": one show at a time";
    float shown = 0.0f;
    bool skipTried = false;
    // The 10 s limit keeps a show that never ends from hanging the test.
    while (fresh.IsShowing() && shown < 10.0f) {
      fresh.Advance(FRAME);
      shown += FRAME;
      // Skip is tried once, on the first frame at or past skipAt. Repeating it would let the 1.9 s
      // case succeed after two seconds instead of running its full 5 s.
      if (c.skipAt >= 0.0f && !skipTried && shown >= c.skipAt) {
        skipTried = true;
        EXPECT_EQ(fresh.Skip(), c.skipAt >= SimulatedAdvertService::SKIPPABLE_AFTER) << c.name;
      }
    }
    EXPECT_EQ(heard.lines, c.expected) << c.name;
    EXPECT_NEAR(shown, c.length, 2.0f * FRAME) << c.name;
    EXPECT_TRUE(fresh.IsReady()) << c.name << ": ready again after the show";
  }
}

TEST_F(SimulatedAdvertServiceTest, ShowingWhatIsNotReadyReportsAnErrorAndAFailure) {
  service.Show("rewardedVideo");
  // A refused show still delivers a finish after the error, so a caller waiting for the finish
  // gets an answer.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"error Adverts: placement \"rewardedVideo\" is not ready",
                                                      "finish rewardedVideo 0"}));
  BecomeReady();
  service.Show("banner");
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"error Adverts: unknown placement \"banner\"", "finish banner 0"}));
  EXPECT_EQ(service.ShowsStarted(), 0);
}

// A listener that leaves during a finish (a screen closing on the reward) is the last one to hear it.
class Leaver : public engine::AdvertListener {
public:
  // Both pointers must be set before a finish arrives, because OnAdvertFinish dereferences them.
  SimulatedAdvertService* service = nullptr;
  engine::AdvertListener* other = nullptr;
  int finishes = 0;
  void OnAdvertReady(const std::string&) override {}
  void OnAdvertStart(const std::string&) override {}
  void OnAdvertError(const std::string&) override {}
  void OnAdvertFinish(const std::string&, ShowResult) override {
    ++finishes;
    service->RemoveListener(*this);
    service->RemoveListener(*other);
  }
};

TEST_F(SimulatedAdvertServiceTest, AListenerRemovedDuringACallbackHearsNothingMore) {
  SimulatedAdvertService fresh;
  Journal after;
  Leaver leaver;
  leaver.service = &fresh;
  leaver.other = &after;
  // The order of registration matters: the leaver hears the finish first and removes the journal
  // before its turn. The journal still has the error, which went out before the finish.
  fresh.AddListener(leaver);
  fresh.AddListener(after);
  fresh.Show("video");  // not ready: finish FAILED at once
  EXPECT_EQ(leaver.finishes, 1);
  EXPECT_TRUE(after.lines.size() == 1 && after.lines[0].rfind("error", 0) == 0) << "heard the error only";
  EXPECT_EQ(fresh.ListenerCount(), 0u);
}

}  // namespace
