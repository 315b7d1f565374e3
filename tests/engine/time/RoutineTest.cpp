/*
 * Exercises routines, coroutines that a component starts and the scene resumes frame by frame. A
 * test starts one on the fixture's walker, advances the scene, then compares the walker's recorded
 * steps or the scene's count of live routines. Because each step carries its frame number and
 * OnFrame writes a marker of its own, one list shows both when a routine resumed and on which side
 * of OnFrame. The last two tests run many routines at once to show that their stored state never
 * mixes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;
using engine::WaitForEndOfFrame;
using engine::WaitForNextFrame;
using engine::WaitForSeconds;

namespace {

// Records the steps of its routines, tagged with the frame they ran on.
class Walker : public engine::Component {
public:
  std::vector<std::string> steps;
  RoutineHandle handle;
  RoutineHandle handleSeenByRoutine;

  Routine WaitSeconds(float seconds) {
    Step("start");
    co_await WaitForSeconds{seconds};
    Step("after");
  }
  Routine Frames() {
    Step("a");
    co_await WaitForNextFrame{};
    Step("b");
    co_await WaitForEndOfFrame{};
    Step("c");
  }
  Routine LooksAtItsOwnHandle() {
    handleSeenByRoutine = handle;  // not assigned yet: StartRoutine has not returned
    co_await WaitForNextFrame{};
  }
  // Keeps its arguments in its own frame across waits: they come back intact only if no other
  // routine's frame overlaps it.
  Routine Remember(int id, int frames) {
    for (int i = 0; i < frames; ++i) co_await WaitForNextFrame{};
    remembered.push_back(id * 1000 + frames);
  }
  // The same with a frame of another size class: a hundred numbers live across its waits.
  Routine RememberMany(int id, int frames) {
    // The array is used again after the waits, so it has to be kept in the coroutine's own frame,
    // which makes that frame far larger than the one Remember needs.
    std::array<int, 100> numbers{};
    numbers.fill(id);
    for (int i = 0; i < frames; ++i) co_await WaitForNextFrame{};
    const bool intact = std::all_of(numbers.begin(), numbers.end(), [id](int number) { return number == id; });
    remembered.push_back(intact ? id * 1000 + frames : -1);
  }
  std::vector<int> remembered;
  Routine StopsItselfLater() {
    co_await WaitForNextFrame{};
    Step("woke");
    // Stopping does not unwind the running body: control comes back here and goes on to the next
    // co_await, where the routine ends. The handle is valid by now because the first wait let
    // StartRoutine return before this part ran.
    StopRoutine(handle);
    co_await WaitForNextFrame{};
    Step("never");
  }

protected:
  // Routines resume after this in a frame, so a step taken on frame 2 is listed behind "frame2".
  void OnFrame() override { steps.push_back("frame" + std::to_string(GetTime().FrameCount())); }

private:
  void Step(const std::string& name) { steps.push_back(name + "@" + std::to_string(GetTime().FrameCount())); }
};

struct RoutineTest : ::testing::Test {
  Scene scene;
  Walker* walker = nullptr;
  // Runs one frame before each test, so routines start at frame 1 and the first frame a test runs
  // itself is frame 2. Clearing the steps drops the "frame1" marker, which would otherwise head
  // every expected list.
  void SetUp() override {
    walker = &scene.CreateObject("Walker").AddComponent<Walker>();
    scene.Load();
    scene.Frame();  // frame 1
    walker->steps.clear();
  }
};

TEST_F(RoutineTest, TheFirstPartRunsInsideTheStartCallBeforeTheHandleComesBack) {
  // 999 is a marker: finding it in handleSeenByRoutine proves that the body ran before the
  // assignment below replaced it.
  walker->handle = RoutineHandle{999};
  walker->handle = walker->StartRoutine(walker->LooksAtItsOwnHandle());
  EXPECT_EQ(walker->handleSeenByRoutine, RoutineHandle{999});
  EXPECT_TRUE(walker->handle);

  walker->StartRoutine(walker->WaitSeconds(1.0f));
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"start@1"}));
}

TEST_F(RoutineTest, ASecondsWaitResumesOnTheFirstFrameAtOrAfterItsTarget) {
  walker->StartRoutine(walker->WaitSeconds(0.5f));
  for (int i = 0; i < 40; ++i) scene.Frame();
  // Started at frame 1 (t = 1/60); due at t = 31/60, which is frame 31, after that frame's OnFrame.
  auto after = std::find(walker->steps.begin(), walker->steps.end(), "after@31");
  // An assertion rather than an expectation, since the next line steps back from this iterator.
  // There is an element before it because "start@1" is recorded first.
  ASSERT_NE(after, walker->steps.end());
  EXPECT_EQ(*(after - 1), "frame31");
}

TEST_F(RoutineTest, ASecondsWaitStandsStillWhileTheTimeScaleIsZero) {
  walker->StartRoutine(walker->WaitSeconds(0.1f));
  scene.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 120; ++i) scene.Frame();
  EXPECT_EQ(std::count(walker->steps.begin(), walker->steps.end(), "after@" + std::to_string(scene.GetTime().FrameCount())), 0);
  // The routine is still alive and waiting after 120 frames without scaled time.
  EXPECT_EQ(scene.GetRoutines().Count(), 1u);

  scene.GetTime().SetTimeScale(1.0f);
  // A wait of 0.1 s is 6 frames at 1/60 s each; the seventh leaves room for rounding.
  for (int i = 0; i < 7; ++i) scene.Frame();
  EXPECT_EQ(scene.GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameWaits) {
  walker->StartRoutine(walker->Frames());
  scene.Frame();  // frame 2
  scene.Frame();  // frame 3
  // Both waits end within frame 2: "b" runs after OnFrame, then the end-of-frame wait resumes "c"
  // before frame 3 begins.
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"a@1", "frame2", "b@2", "c@2", "frame3"}));
}

TEST_F(RoutineTest, StoppingEndsARoutineAndAFinishedHandleIsHarmless) {
  walker->handle = walker->StartRoutine(walker->WaitSeconds(0.1f));
  walker->StopRoutine(walker->handle);
  for (int i = 0; i < 20; ++i) scene.Frame();
  EXPECT_EQ(std::count_if(walker->steps.begin(), walker->steps.end(),
                          [](const std::string& s) { return s.rfind("after", 0) == 0; }),
            0);
  walker->StopRoutine(walker->handle);  // already stopped
  walker->StopRoutine(RoutineHandle{});
  EXPECT_EQ(scene.GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  walker->handle = walker->StartRoutine(walker->StopsItselfLater());
  scene.Frame();
  EXPECT_EQ(scene.GetRoutines().Count(), 0u);
  scene.Frame();
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"frame2", "woke@2", "frame3"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsEveryRoutineOfItsComponents) {
  walker->StartRoutine(walker->WaitSeconds(0.1f));
  walker->StartRoutine(walker->Frames());
  walker->GetObject().SetActive(false);
  EXPECT_EQ(scene.GetRoutines().Count(), 0u);
  // Activating the object again does not revive what was stopped. Twenty frames would be ample for
  // the 0.1 s wait and for the single frame before "b".
  walker->GetObject().SetActive(true);
  for (int i = 0; i < 20; ++i) scene.Frame();
  EXPECT_EQ(std::count_if(walker->steps.begin(), walker->steps.end(),
                          [](const std::string& s) { return s.rfind("after", 0) == 0 || s.rfind("b@", 0) == 0; }),
            0);

  EXPECT_TRUE(walker->StartRoutine(walker->WaitSeconds(1.0f))) << "started again, it runs";
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
  engine::LogCapture capture;
  walker->GetObject().SetActive(false);
  EXPECT_FALSE(walker->StartRoutine(walker->WaitSeconds(1.0f)));
  // Calling WaitSeconds only creates the routine. Its body would have recorded "start", so the
  // empty list shows that a refused routine runs none of it.
  EXPECT_TRUE(walker->steps.empty());
  EXPECT_EQ(capture.Messages(engine::LogChannel::ERROR).size(), 1u);
}

TEST_F(RoutineTest, HundredsOfRoutinesAtOnceKeepTheirOwnStateAndTheirFramesAreReused) {
  // More routines alive at once than frames are made in one go, twice, so that the second wave
  // runs in frames the first one gave back.
  constexpr int ROUTINES = 300;
  for (int wave = 0; wave < 2; ++wave) {
    walker->remembered.clear();
    // Waits range from 1 to 13 frames, so routines finish in mixed order and the 14 frames below
    // cover the longest. For id 2 the wait is 1 + 14 % 13 = 2 frames and the remembered value is
    // 2002.
    for (int id = 0; id < ROUTINES; ++id) walker->StartRoutine(walker->Remember(id, 1 + (id * 7) % 13));
    EXPECT_EQ(scene.GetRoutines().Count(), static_cast<std::size_t>(ROUTINES));
    for (int i = 0; i < 14; ++i) scene.Frame();
    EXPECT_EQ(scene.GetRoutines().Count(), 0u);
    std::vector<int> expected;
    for (int id = 0; id < ROUTINES; ++id) expected.push_back(id * 1000 + 1 + (id * 7) % 13);
    std::vector<int> remembered = walker->remembered;
    // Values arrive in order of finishing. Sorting restores the order of ids, since the frame
    // count stays below 1000 and cannot outweigh the id.
    std::sort(remembered.begin(), remembered.end());
    EXPECT_EQ(remembered, expected) << "wave " << wave;
  }
}

TEST_F(RoutineTest, RoutinesOfTwoFrameSizesAliveTogetherKeepTheirOwnState) {
  // Frames of both sizes come from the same blocks: none may overlap another, in either wave.
  constexpr int ROUTINES = 120;
  for (int wave = 0; wave < 2; ++wave) {
    walker->remembered.clear();
    std::vector<int> expected;
    for (int id = 0; id < ROUTINES; ++id) {
      const int frames = 1 + (id * 5) % 11;
      // Alternating the two kinds mixes small and large frames from the start. Id 3 waits 1 + 15 %
      // 11 = 5 frames and should yield 3005; damaged numbers would yield -1 and fail the
      // comparison.
      if (id % 2 == 0) {
        walker->StartRoutine(walker->Remember(id, frames));
      } else {
        walker->StartRoutine(walker->RememberMany(id, frames));
      }
      expected.push_back(id * 1000 + frames);
    }
    for (int i = 0; i < 12; ++i) scene.Frame();
    EXPECT_EQ(scene.GetRoutines().Count(), 0u);
    std::vector<int> remembered = walker->remembered;
    std::sort(remembered.begin(), remembered.end());
    EXPECT_EQ(remembered, expected) << "wave " << wave;
  }
}

}  // namespace
