// SDL events as the window hands them in, turned into each frame's input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/sdl/SdlInputSource.h"

namespace engine {
namespace {

// Fills the button member of the event union, so it suits press and release events only; a motion
// event would need its own member. With `which` left at 0 the event passes for a real mouse, while
// SDL_TOUCH_MOUSEID marks one that SDL made from a finger.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.which = which;
  return event;
}

// The position is a fraction of the window, not pixels: with a drawable of 540 by 960, (0.5, 0.25)
// comes out as (270, 240).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// Source and frame live through the whole test, so held buttons and open touches carry over from
// one Frame call to the next. Each call returns a reference to the same m_frame: check or copy
// what it shows before calling again, because the next poll overwrites it.
class SdlInputSourceTest : public ::testing::Test {
protected:
  // Hands the events in, then polls one frame.
  const InputFrame& Frame(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) m_source.HandleEvent(event);
    // The number goes up before use, so the first frame is 1.
    m_frame.BeginFrame(++m_number);
    m_source.Poll(m_frame);
    return m_frame;
  }

  SdlInputSource m_source;
  InputFrame m_frame;
  std::uint64_t m_number = 0;
};

TEST_F(SdlInputSourceTest, AClickIsAPressOneFrameAndAReleaseTheNextInDrawablePixels) {
  m_source.SetScale(2.0f);  // a high-density screen: two pixels per window unit
  const InputFrame& down = Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)});
  EXPECT_TRUE(down.mouseButtons[0].down);
  EXPECT_TRUE(down.mouseButtons[0].held);
  EXPECT_EQ(down.mousePosition, (Vector2{200.0f, 100.0f}));
  const InputFrame& held = Frame({});
  EXPECT_FALSE(held.mouseButtons[0].down) << "a press is reported on one frame only";
  EXPECT_TRUE(held.mouseButtons[0].held);
  // Released at another place than the press: the release event moves the pointer too, (110, 60)
  // doubled to (220, 120).
  const InputFrame& up = Frame({Mouse(SDL_MOUSEBUTTONUP, 110, 60)});
  EXPECT_TRUE(up.mouseButtons[0].up);
  EXPECT_FALSE(up.mouseButtons[0].held);
  EXPECT_EQ(up.mousePosition, (Vector2{220.0f, 120.0f}));
}

TEST_F(SdlInputSourceTest, AFingerIsOneTouchWhateverTheMouseEventsSdlMakesOfIt) {
  m_source.SetDrawableSize(540, 960);
  // Both events tell of one tap at the same pixel: 0.5 * 540 = 270 and 0.25 * 960 = 240.
  const InputFrame& began = Frame({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f),
                                   Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(began.touchCount, 1);
  EXPECT_EQ(began.touches[0].phase, TouchPhase::BEGAN);
  EXPECT_EQ(began.touches[0].position, (Vector2{270.0f, 240.0f}));
  EXPECT_FALSE(began.mouseButtons[0].down) << "the synthesized mouse press would count the tap twice";
  // Copied out, since `began` refers to the frame that the next call refills.
  const int id = began.touches[0].fingerId;
  const InputFrame& still = Frame({});
  ASSERT_EQ(still.touchCount, 1);
  EXPECT_EQ(still.touches[0].phase, TouchPhase::STATIONARY);
  EXPECT_EQ(still.touches[0].fingerId, id);
  const InputFrame& ended = Frame({Finger(SDL_FINGERUP, 77, 0.5f, 0.25f)});
  ASSERT_EQ(ended.touchCount, 1);
  EXPECT_EQ(ended.touches[0].phase, TouchPhase::ENDED);
  // An ended touch is reported for one frame and is then gone.
  EXPECT_EQ(Frame({}).touchCount, 0);
}

TEST_F(SdlInputSourceTest, AQuickTapWithinOneFrameBeginsThenEndsOnTheNext) {
  // Down and up arrive before the same poll. The end is held back one frame, so that a reader
  // polling once a frame still sees both phases; the next frame gets no events and yet reports
  // ENDED.
  const InputFrame& began = Frame({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), Finger(SDL_FINGERUP, 5, 0.1f, 0.1f)});
  ASSERT_EQ(began.touchCount, 1);
  EXPECT_EQ(began.touches[0].phase, TouchPhase::BEGAN);
  const InputFrame& ended = Frame({});
  ASSERT_EQ(ended.touchCount, 1);
  EXPECT_EQ(ended.touches[0].phase, TouchPhase::ENDED);
}

// A finger whose lift never came (the press left the window) touches down again: a new touch, so
// the next tap is not lost behind the stale one.
TEST_F(SdlInputSourceTest, AFingerDownAgainWithoutALiftBeginsANewTouch) {
  m_source.SetDrawableSize(540, 960);
  Frame({Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f)});
  Frame({});
  // The same SDL id 0 goes down with no lift between. The count stays 1 because the new touch
  // replaces the stale one, now at 0.25 * 540 = 135 and 0.75 * 960 = 720.
  const InputFrame& again = Frame({Finger(SDL_FINGERDOWN, 0, 0.25f, 0.75f)});
  ASSERT_EQ(again.touchCount, 1);
  EXPECT_EQ(again.touches[0].phase, TouchPhase::BEGAN);
  EXPECT_EQ(again.touches[0].position, (Vector2{135.0f, 720.0f}));
  const InputFrame& ended = Frame({Finger(SDL_FINGERUP, 0, 0.25f, 0.75f)});
  ASSERT_EQ(ended.touchCount, 1);
  EXPECT_EQ(ended.touches[0].phase, TouchPhase::ENDED);
}

TEST_F(SdlInputSourceTest, TwoFingersHaveTheirOwnIds) {
  // SDL's ids may be any numbers; the test asks only that the two reported ids differ, not what
  // they are.
  const InputFrame& frame = Frame({Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 2000, 0.9f, 0.9f)});
  ASSERT_EQ(frame.touchCount, 2);
  EXPECT_NE(frame.touches[0].fingerId, frame.touches[1].fingerId);
}

TEST_F(SdlInputSourceTest, KeysGoDownOnceAndRepeatsAreIgnored) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // No key is ever released here. ESCAPE is therefore still down from its own row when the back
  // key, which maps to it too, must report a new press.
  for (const Case& c : {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_ESCAPE, KeyCode::ESCAPE},
                        Case{SDLK_AC_BACK, KeyCode::ESCAPE}, Case{SDLK_5, KeyCode::ALPHA5}, Case{SDLK_F12, KeyCode::F12},
                        Case{SDLK_LEFT, KeyCode::LEFT_ARROW}, Case{SDLK_RETURN, KeyCode::RETURN}}) {
    EXPECT_EQ(SdlInputSource::FromSdl(c.sdl), c.key) << c.sdl;
    EXPECT_TRUE(Frame({Key(c.sdl)}).keysDown.test(static_cast<std::size_t>(c.key))) << c.sdl;
    EXPECT_FALSE(Frame({Key(c.sdl, true)}).keysDown.test(static_cast<std::size_t>(c.key))) << "a repeat: " << c.sdl;
  }
  // A key without a mapping gives NONE instead of some neighbouring code.
  EXPECT_EQ(SdlInputSource::FromSdl(SDLK_CAPSLOCK), KeyCode::NONE);
}

TEST(SdlInputSourceScripted, WhileTheBotTapsTheDeviceGivesOnlyKeys) {
  // Built with false, the source drops the device's pointer but keeps its keys. The tap is set for
  // frame 1, the number given to BeginFrame below, and the press at (300, 300) must leave no
  // trace.
  SdlInputSource source(false);
  source.Tap({10.0f, 20.0f}, 1);
  source.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300));
  source.HandleEvent(Key(SDLK_z));
  InputFrame frame;
  frame.BeginFrame(1);
  source.Poll(frame);
  ASSERT_EQ(frame.touchCount, 1) << "the bot's tap";
  EXPECT_EQ(frame.touches[0].position, (Vector2{10.0f, 20.0f}));
  EXPECT_EQ(frame.mousePosition, (Vector2{10.0f, 20.0f})) << "not the player's pointer";
  EXPECT_TRUE(frame.keysDown.test(static_cast<std::size_t>(KeyCode::Z)));
}

}  // namespace
}  // namespace engine
