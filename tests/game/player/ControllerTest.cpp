/*
 * Checks how touch and mouse input becomes tap, swipe, hold and release events, by replaying
 * scripts at exact frames. ControllerWorld joins a scripted input source, both controllers and
 * their manager in one scene, and GestureListener records the events in the order they are raised.
 * A test queues input for given frames, calls RunTo to pass them, and compares the record. The
 * interface is simulated by pointersOverUI, which the input consults through a provider while
 * frames run, so it can be changed between two RunTo calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Scene.h"
#include "game/player/Controller.h"
#include "game/player/ControllerManager.h"
#include "game/player/MouseController.h"
#include "game/player/TouchController.h"

using engine::Vector2;
using engine::Vector3;
using game::Controller;

namespace {

struct Gesture {
  std::string kind;
  Vector3 position;
  // Positions are compared exactly, without a tolerance. The coordinates used here are whole or
  // half pixels, which floats and their differences hold exactly.
  bool operator==(const Gesture&) const = default;
};
// GoogleTest finds this through the argument's namespace and prints readable gestures when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Gesture& g) {
  return out << g.kind << "(" << g.position.x << ", " << g.position.y << ", " << g.position.z << ")";
}
using Gestures = std::vector<Gesture>;

// Hears the four gestures, as the player and the tutorial hear the tap.
class GestureListener : public engine::Component {
public:
  Gestures heard;

protected:
  void OnEnabled() override {
    // The events belong to the Controller class, not to one instance, so the listener hears
    // whichever controller is enabled. A subscription added here needs its counterpart in
    // OnDisabled.
    Controller::OnTap.Subscribe<&GestureListener::Tap>(this);
    Controller::OnSwipe.Subscribe<&GestureListener::Swipe>(this);
    Controller::OnHold.Subscribe<&GestureListener::Hold>(this);
    Controller::OnRelease.Subscribe<&GestureListener::Release>(this);
  }
  void OnDisabled() override {
    Controller::OnTap.Unsubscribe<&GestureListener::Tap>(this);
    Controller::OnSwipe.Unsubscribe<&GestureListener::Swipe>(this);
    Controller::OnHold.Unsubscribe<&GestureListener::Hold>(this);
    Controller::OnRelease.Unsubscribe<&GestureListener::Release>(this);
  }

private:
  void Tap(const Vector3& p) { heard.push_back({"tap", p}); }
  void Swipe(const Vector3& p) { heard.push_back({"swipe", p}); }
  void Hold(const Vector3& p) { heard.push_back({"hold", p}); }
  void Release(const Vector3& p) { heard.push_back({"release", p}); }
};

// Both controllers and their manager on one object, fed by a script; frame n of the script is the
// scene's frame n (the first is 1), at 1/60 s each.
struct ControllerWorld {
  engine::Scene scene;
  engine::ScriptedInputSource* script = nullptr;
  engine::Input* input = nullptr;
  game::MouseController* mouse = nullptr;
  game::TouchController* touch = nullptr;
  game::ControllerManager* manager = nullptr;
  GestureListener* listener = nullptr;
  std::vector<int> pointersOverUI;  // pointer ids the interface covers

  ControllerWorld() {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    // The pointer must be taken before the move below, which leaves source empty. It is borrowed
    // and is valid no longer than the input source itself.
    script = source.get();
    input = &scene.AddSystem<engine::Input>(std::move(source));
    // The provider captures this, so a world must stay at its address once built.
    input->SetPointerOverUIProvider([this](int pointerId) {
      return std::find(pointersOverUI.begin(), pointersOverUI.end(), pointerId) != pointersOverUI.end();
    });
    engine::SceneObject& controls = scene.CreateObject("Controls");
    mouse = &controls.AddComponent<game::MouseController>();
    touch = &controls.AddComponent<game::TouchController>();
    manager = &controls.AddComponent<game::ControllerManager>();
    listener = &scene.CreateObject("Player").AddComponent<GestureListener>();
    scene.Load();
  }
  // The target is an absolute frame: after RunTo(5), RunTo(20) runs fifteen more frames, and a
  // frame already reached runs none.
  void RunTo(std::uint64_t frame) {
    while (scene.GetTime().FrameCount() < frame) scene.Frame();
  }
  // Drops one kind and keeps the order of the rest, for tests in which the number of holds varies
  // with the length of the press.
  Gestures Without(const std::string& kind) const {
    Gestures kept;
    for (const Gesture& g : listener->heard) {
      if (g.kind != kind) kept.push_back(g);
    }
    return kept;
  }
};

struct ControllerTest : ::testing::Test, ControllerWorld {};

TEST_F(ControllerTest, TouchControlsAreTheOnesInUse) {
  EXPECT_TRUE(touch->IsEnabled());
  EXPECT_FALSE(mouse->IsEnabled());
  script->Tap({200, 300}, 2);  // a scripted tap presses the mouse button too
  RunTo(5);
  // The release comes before the tap it completes. The mouse button was pressed as well, so a
  // second tap here would mean that both controllers were listening.
  EXPECT_EQ(listener->heard, (Gestures{{"release", {200, 300, 0}}, {"tap", {200, 300, 0}}})) << "one tap, from the touch";
  manager->EnableMouseControls();
  EXPECT_FALSE(touch->IsEnabled());
  EXPECT_TRUE(mouse->IsEnabled());
}

TEST(TouchController, AFinishedTouchIsATapASwipeOrNothing) {
  const struct {
    const char* what;
    int frames;  // from beginning to end, at 1/60 s
    Vector2 end;
    // A release carries the end position, a tap the start, and a swipe the end minus the start:
    // (100, 500) to (100, 350) gives (0, -150, 0). Beyond the time limit even the release is left
    // out.
    Gestures expected;
  } cases[] = {
      {"0.3 s, 40 px: tap at the start", 18, {140, 500}, {{"release", {140, 500, 0}}, {"tap", {100, 500, 0}}}},
      {"within 1 s, 150 px: swipe", 50, {100, 350}, {{"release", {100, 350, 0}}, {"swipe", {0, -150, 0}}}},
      {"exactly 100 px: a swipe", 10, {100, 600}, {{"release", {100, 600, 0}}, {"swipe", {0, 100, 0}}}},
      {"99 px: a tap", 10, {199, 500}, {{"release", {199, 500, 0}}, {"tap", {100, 500, 0}}}},
      {"1.2 s: nothing at all, near", 72, {100, 500}, {}},
      {"1.2 s: nothing at all, far", 72, {600, 500}, {}},
  };
  for (const auto& c : cases) {
    // A new world for each row keeps the start of one touch from serving as the previous touch of
    // the next.
    ControllerWorld world;
    world.script->TouchBegin(0, {100, 500}, 2);
    world.script->TouchEnd(0, c.end, 2 + static_cast<std::uint64_t>(c.frames));
    // Two frames more than the release needs, so that a gesture raised late or twice would be
    // recorded too.
    world.RunTo(2 + static_cast<std::uint64_t>(c.frames) + 2);
    EXPECT_EQ(world.listener->heard, c.expected) << c.what;
  }
}

TEST(TouchController, MovesCancelsAndLaterFingersGiveNothing) {
  ControllerWorld world;
  world.script->TouchBegin(0, {100, 500}, 2);
  // A move of 200 px would be a swipe if the touch ended; the cancel makes it count for nothing.
  world.script->TouchMove(0, {300, 500}, 4);
  world.script->TouchCancel(0, 6);
  world.script->TouchBegin(0, {100, 100}, 10);
  world.script->TouchBegin(1, {900, 900}, 11);
  world.script->TouchEnd(1, {900, 900}, 13);  // a second finger is never read
  world.RunTo(20);
  EXPECT_TRUE(world.listener->heard.empty());
  // Finger 0 was down for 11 frames and moved 20 px, hence a tap at its own start. Measured from
  // the cancelled touch at (100, 500) it would have been a swipe of 380 px.
  world.script->TouchEnd(0, {100, 120}, 21);
  world.RunTo(23);
  EXPECT_EQ(world.listener->heard, (Gestures{{"release", {100, 120, 0}}, {"tap", {100, 100, 0}}}));
}

// A beginning over the interface is not recorded, so the start point and time of the earlier touch
// still stand when this one ends. With the beginning on frame 10 the end falls on frame 18, 16
// frames after frame 2, and the swipe is (300, 500) - (100, 500) = (200, 0). With frame 95 the
// distance in time is 101 frames, past the limit of one second.
TEST(TouchController, ATouchThatBeginsOverTheInterfaceIsMeasuredAgainstThePreviousOne) {
  const struct {
    const char* what;
    std::uint64_t uiTouchBegins;
    Gestures expected;
  } cases[] = {
      // The previous touch began on frame 2 at (100, 500) and was cancelled; this one begins over
      // the interface and ends off it, 8 frames later, at (300, 500).
      {"previous start 1.7 s old: nothing", 95, {}},
      {"previous start 0.27 s old: a swipe from it", 10, {{"release", {300, 500, 0}}, {"swipe", {200, 0, 0}}}},
  };
  for (const auto& c : cases) {
    ControllerWorld world;
    world.script->TouchBegin(0, {100, 500}, 2);
    world.script->TouchCancel(0, 4);
    world.RunTo(c.uiTouchBegins - 1);
    // The finger has to be covered in the frame it begins and uncovered when it ends, so the cover
    // goes on one frame before the beginning and comes off one frame after it.
    world.pointersOverUI = {game::TouchController::FIRST_TOUCH_ID};
    world.script->TouchBegin(0, {50, 50}, c.uiTouchBegins);
    world.RunTo(c.uiTouchBegins + 1);
    world.pointersOverUI.clear();
    world.script->TouchEnd(0, {300, 500}, c.uiTouchBegins + 8);
    world.RunTo(c.uiTouchBegins + 10);
    EXPECT_EQ(world.listener->heard, c.expected) << c.what;
  }
}

TEST(TouchController, ATouchThatEndsOverTheInterfaceGivesNothing) {
  ControllerWorld world;
  world.script->TouchBegin(0, {100, 500}, 2);
  world.RunTo(5);
  // The beginning was off the interface and is on record; the cover at the end alone is enough to
  // silence the touch.
  world.pointersOverUI = {0};
  world.script->TouchEnd(0, {100, 500}, 6);
  world.RunTo(10);
  EXPECT_TRUE(world.listener->heard.empty());
}

TEST(TouchController, WhileTimeStandsStillEveryTouchIsQuick) {
  ControllerWorld world;
  world.scene.GetTime().SetTimeScale(0.0f);
  world.script->TouchBegin(0, {100, 500}, 2);
  // Game time stands at the same value at both ends, so the measured duration is 0 and the 10 px
  // of movement make it a tap.
  world.script->TouchEnd(0, {100, 510}, 200);  // 3.3 s of real time
  world.RunTo(202);
  EXPECT_EQ(world.listener->heard, (Gestures{{"release", {100, 510, 0}}, {"tap", {100, 500, 0}}}));
}

// The mouse controller in use, as a desktop build might choose.
struct MouseControllerTest : ::testing::Test, ControllerWorld {
  // The ControllerWorld base is complete before this body runs, so the scene is already loaded
  // when the manager switches.
  MouseControllerTest() { manager->EnableMouseControls(); }
};

// Time and distance are judged apart: a tap needs a short press and less than 1 px of movement,
// while the 50 px swipe still counts after 120 frames, or 2 s. Unlike a slow touch, a slow click
// still raises its release.
TEST(MouseController, AQuickStillClickIsATapAndASlowOneOnlyARelease) {
  const struct {
    const char* what;
    int frames;  // from press to release
    Vector2 release;
    Gestures expected;  // holds left aside
  } cases[] = {
      {"0.38 s, same pixel: tap", 23, {40, 40}, {{"release", {40, 40, 0}}, {"tap", {40, 40, 0}}}},
      {"0.42 s, same pixel: only the release", 25, {40, 40}, {{"release", {40, 40, 0}}}},
      {"0.2 s, half a pixel: tap", 12, {40.5f, 40}, {{"release", {40.5f, 40, 0}}, {"tap", {40, 40, 0}}}},
      {"exactly 1 px: neither", 12, {41, 40}, {{"release", {41, 40, 0}}}},
      {"50 px, slowly: a swipe", 120, {40, 90}, {{"release", {40, 90, 0}}, {"swipe", {0, 50, 0}}}},
  };
  for (const auto& c : cases) {
    ControllerWorld world;
    world.manager->EnableMouseControls();
    world.script->MouseDown({40, 40}, 2);
    world.script->MouseUp(c.release, 2 + static_cast<std::uint64_t>(c.frames));
    world.RunTo(2 + static_cast<std::uint64_t>(c.frames) + 2);
    // Presses of 23 frames or more outlast the 0.3 s after which holds begin, so holds are taken
    // out before comparing.
    EXPECT_EQ(world.Without("hold"), c.expected) << c.what;
  }
}

TEST_F(MouseControllerTest, APressHeldStillHoldsWithNoMovementOnceThePressIsOldEnough) {
  script->MouseDown({40, 40}, 2);
  script->MouseUp({40, 40}, 32);  // 0.5 s later
  RunTo(34);
  std::vector<std::uint64_t> holdFrames;
  const Gestures& heard = listener->heard;
  ASSERT_GE(heard.size(), 2u);
  // The last entry is left out because it must be the release. No tap follows it, since 0.5 s is
  // too long for one.
  for (std::size_t i = 0; i + 1 < heard.size(); ++i) {
    EXPECT_EQ(heard[i], (Gesture{"hold", {0, 0, 0}}));
  }
  EXPECT_EQ(heard.back(), (Gesture{"release", {40, 40, 0}}));
  // Frames 2 to 31 hold the button; holds start once more than 0.3 s (18 frames) has passed.
  const std::size_t holds = heard.size() - 1;
  // Counting 18 frames from frame 2 leads to frame 20. Frames 20 to 31 make 12 holds and frames 21
  // to 31 make 11, depending on how the sum of frame times rounds against 0.3.
  EXPECT_GE(holds, 11u);
  EXPECT_LE(holds, 12u);
}

TEST_F(MouseControllerTest, HoldsCarryTheMovementSinceThePreviousFrame) {
  script->MouseDown({0, 0}, 2);
  script->MouseMove({10, 0}, 30);
  script->MouseMove({10, 25}, 31);
  script->MouseUp({10, 25}, 33);
  RunTo(29);
  // The press has been raising holds without movement for some frames. Clearing them leaves frames
  // 30, 31 and 32 with one hold each, then the release on 33, whose swipe spans the whole press of
  // about 27 px.
  listener->heard.clear();
  RunTo(34);
  EXPECT_EQ(listener->heard, (Gestures{{"hold", {10, 0, 0}},
                                       {"hold", {0, 25, 0}},
                                       {"hold", {0, 0, 0}},
                                       {"release", {10, 25, 0}},
                                       {"swipe", {10, 25, 0}}}));
}

TEST_F(MouseControllerTest, NothingIsReadWhileTheMouseIsOverTheInterface) {
  pointersOverUI = {engine::Input::MOUSE_POINTER_ID};
  script->MouseDown({40, 40}, 2);
  script->MouseUp({40, 40}, 4);
  RunTo(40);
  EXPECT_TRUE(listener->heard.empty());
  // The covered click ended long before, on frame 4, so the release and tap expected below belong
  // to the click on frames 42 to 44.
  pointersOverUI.clear();
  script->MouseDown({40, 40}, 42);
  script->MouseUp({40, 40}, 44);
  RunTo(46);
  EXPECT_EQ(listener->heard, (Gestures{{"release", {40, 40, 0}}, {"tap", {40, 40, 0}}}));
}

}  // namespace
