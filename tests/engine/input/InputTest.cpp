/*
 * Plays scripted touches, mouse moves and keys into a scene and checks what a component reads from
 * Input at each frame. The fixture keeps a pointer to the script, hands the source to the scene's
 * Input system, and adds a reader that turns every frame into one line of text. A test schedules
 * actions, runs some frames and compares the lines, so a phase that is late, doubled or missing
 * shows up as a wrong line. Frame numbers start at 1 and keep counting across runs within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Scene.h"

using engine::Input;
using engine::KeyCode;
using engine::ScriptedInputSource;
using engine::TouchPhase;
using engine::Vector2;

namespace {

const char* PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::BEGAN: return "began";
    case TouchPhase::MOVED: return "moved";
    case TouchPhase::STATIONARY: return "stationary";
    case TouchPhase::ENDED: return "ended";
    case TouchPhase::CANCELED: return "canceled";
  }
  // Reached only by a value outside the enumeration; it keeps a broken phase visible in the line.
  return "?";
}

// Reads the input as a component does, at every frame, into one line per frame:
// "touches f<id>:<phase>@x,y ... | mouse d h u @x,y | keys".
class InputReader : public engine::Component {
public:
  std::vector<std::string> lines;

protected:
  void OnFrame() override {
    const Input& input = *Input::Of(GetScene());
    std::ostringstream line;
    for (int i = 0; i < input.TouchCount(); ++i) {
      const engine::Touch touch = input.GetTouch(i);
      line << "f" << touch.fingerId << ":" << PhaseName(touch.phase) << "@" << touch.position.x << "," << touch.position.y
           << " ";
    }
    // The three digits are down, held and up for the left button: 110 on the frame of the press,
    // 010 while it stays down, 001 on the frame of the release.
    line << "| mouse " << input.GetMouseButtonDown(0) << input.GetMouseButton(0) << input.GetMouseButtonUp(0) << "@"
         << input.MousePosition().x << "," << input.MousePosition().y << " |";
    const std::pair<KeyCode, const char*> keys[] = {
        {KeyCode::A, "A"}, {KeyCode::Z, "Z"}, {KeyCode::SPACE, "SPACE"}, {KeyCode::F12, "F12"}};
    for (const auto& [key, name] : keys) {
      if (input.GetKeyDown(key)) line << " " << name;
    }
    lines.push_back(line.str());
  }
};

class InputScript : public ::testing::Test {
protected:
  InputScript() {
    auto source = std::make_unique<ScriptedInputSource>();
    // The pointer is taken before the source is moved into the scene, which owns it from then on.
    // It stays usable because the scene is a member and lives as long as the test.
    script = source.get();
    input = &scene.AddSystem<Input>(std::move(source));
    reader = &scene.CreateObject("Reader").AddComponent<InputReader>();
    scene.Load();
  }

  std::vector<std::string> Run(int frames) {
    // Only the lines are cleared, not the frame count, so a second run returns its own frames and
    // continues the numbering.
    reader->lines.clear();
    for (int i = 0; i < frames; ++i) scene.Frame();
    return reader->lines;
  }

  engine::Scene scene;
  ScriptedInputSource* script = nullptr;
  Input* input = nullptr;
  InputReader* reader = nullptr;
};

TEST_F(InputScript, ATapTouchesAndClicksOnOneFrameAndLiftsOnTheNext) {
  // The tap is set for frame 2, so frame 1 is idle, and the release follows on frame 3 without
  // being scripted. The mouse position stays at the last place on frame 4.
  script->Tap({100, 200}, 2);
  EXPECT_EQ(Run(4), (std::vector<std::string>{
                        "| mouse 000@0,0 |",
                        "f0:began@100,200 | mouse 110@100,200 |",
                        "f0:ended@100,200 | mouse 001@100,200 |",
                        "| mouse 000@100,200 |",
                    }));
  EXPECT_EQ(script->PendingCount(), 0u);
}

TEST_F(InputScript, ATouchGoesThroughItsPhasesAndOnlyOnePhasePerFrame) {
  // Touches scripted this way leave the mouse alone, unlike a tap, so its part of every line stays
  // 000@0,0.
  script->TouchBegin(3, {10, 10}, 1);
  script->TouchEnd(3, {12, 10}, 1);  // same frame as its start: moves to frame 2
  script->TouchBegin(5, {50, 50}, 2);
  script->TouchMove(5, {60, 50}, 3);
  script->TouchMove(5, {70, 50}, 3);  // two moves in one frame: the last place counts
  // Nothing is scripted for finger 5 on frame 4, which is why it reads as stationary there before
  // the cancel on frame 5.
  script->TouchCancel(5, 5);
  EXPECT_EQ(Run(6), (std::vector<std::string>{
                        "f3:began@10,10 | mouse 000@0,0 |",
                        "f3:ended@12,10 f5:began@50,50 | mouse 000@0,0 |",
                        "f5:moved@70,50 | mouse 000@0,0 |",
                        "f5:stationary@70,50 | mouse 000@0,0 |",
                        "f5:canceled@70,50 | mouse 000@0,0 |",
                        "| mouse 000@0,0 |",
                    }));
}

TEST_F(InputScript, TheMouseButtonIsHeldBetweenItsDownAndUpFrames) {
  // Frame 2 has no action, yet the button must still read as held at the old place.
  script->MouseDown({5, 5}, 1);
  script->MouseMove({8, 9}, 3);
  script->MouseUp({9, 9}, 4);
  EXPECT_EQ(Run(5), (std::vector<std::string>{
                        "| mouse 110@5,5 |",
                        "| mouse 010@5,5 |",
                        "| mouse 010@8,9 |",
                        "| mouse 001@9,9 |",
                        "| mouse 000@9,9 |",
                    }));
  EXPECT_FALSE(input->GetMouseButton(7)) << "unknown buttons are never down";
}

TEST_F(InputScript, KeysAreDownOnTheirFrameOnlyAndNextFrameMeansTheFrameAfterTheLastPolled) {
  // Three frames are polled first, so actions without a frame number land on frame 4 and the taps
  // lift on frame 5, the last frame polled below.
  Run(3);
  script->KeyDown(KeyCode::A);
  script->KeyDown(KeyCode::F12);
  script->Tap({1, 1});
  // Gets finger 1 because finger 0 is in use on that frame. There is only one mouse, and it takes
  // the place of the later tap.
  script->Tap({2, 2});  // a second finger on the same frame
  EXPECT_EQ(Run(2), (std::vector<std::string>{
                        "f0:began@1,1 f1:began@2,2 | mouse 110@2,2 | A F12",
                        "f0:ended@1,1 f1:ended@2,2 | mouse 001@2,2 |",
                    }));
  EXPECT_EQ(script->LastPolledFrame(), 5u);
  // COUNT is no key, and asking for it must give a plain false.
  EXPECT_FALSE(input->GetKeyDown(KeyCode::COUNT));
}

TEST_F(InputScript, ActionsForFramesAlreadyPastPlayAtTheNextFrame) {
  Run(5);
  // Frame 2 has gone by after five frames, so the touch must begin on frame 6 and not be lost.
  script->TouchBegin(0, {4, 4}, 2);
  EXPECT_EQ(Run(1), std::vector<std::string>{"f0:began@4,4 | mouse 000@0,0 |"});
  EXPECT_EQ(input->GetTouch(3).fingerId, 0) << "an index past the touches gives a default touch";
}

TEST_F(InputScript, PointerOverUIAsksTheProviderOnceTheUIInstallsOne) {
  EXPECT_FALSE(input->IsPointerOverUI());
  EXPECT_FALSE(input->IsPointerOverUI(0));
  std::vector<int> asked;
  // The calls above, made with no provider, answer false. Once one is installed, a call without an
  // argument passes the mouse pointer id, so this provider, which accepts only 0, refuses it.
  input->SetPointerOverUIProvider([&asked](int pointerId) {
    asked.push_back(pointerId);
    return pointerId == 0;
  });
  EXPECT_TRUE(input->IsPointerOverUI(0));
  EXPECT_FALSE(input->IsPointerOverUI());
  EXPECT_EQ(asked, (std::vector<int>{0, Input::MOUSE_POINTER_ID}));
}

TEST(InputSystem, IsFoundOnItsSceneOnly) {
  engine::Scene with;
  Input& input = with.AddSystem<Input>(std::make_unique<ScriptedInputSource>());
  EXPECT_EQ(Input::Of(with), &input);
  // A scene without the system gives null, so a caller has to check when it cannot be sure that
  // one was added.
  engine::Scene without;
  EXPECT_EQ(Input::Of(without), nullptr);
}

}  // namespace
