/*
 * Plays scripted taps and drags into a UI scene to check that input on a button stays with the
 * interface although the gesture controllers read it too. TitleScreen builds the button, the
 * controllers and a TapCounter. A test sends input through title.script, runs some frames so that
 * it is handled, then compares the clicks with the gestures heard. Both tests run once under touch
 * controls and once under mouse controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/Controller.h"
#include "game/player/ControllerManager.h"
#include "game/player/MouseController.h"
#include "game/player/TouchController.h"
#include "tests/support/UIScene.h"

using engine::RectLayout;
using engine::UIBuilder;
using engine::Vector2;
using engine::Vector3;

namespace {

// Counts the taps that would make the character strike.
class TapCounter : public engine::Component {
public:
  std::vector<std::string> heard;

protected:
  void OnEnabled() override {
    game::Controller::OnTap.Subscribe<&TapCounter::Tap>(this);
    game::Controller::OnSwipe.Subscribe<&TapCounter::Swipe>(this);
  }
  void OnDisabled() override {
    game::Controller::OnTap.Unsubscribe<&TapCounter::Tap>(this);
    game::Controller::OnSwipe.Unsubscribe<&TapCounter::Swipe>(this);
  }

private:
  void Tap(const Vector3&) { heard.push_back("tap"); }
  void Swipe(const Vector3&) { heard.push_back("swipe"); }
};

// The title screen over the running game: a play button that hides its menu when clicked, as the
// real one starts the run; the controllers read the same input.
struct TitleScreen : testing_support::UIScene {
  explicit TitleScreen(bool mouseControls) {
    canvas->GetObject().SetName("MainMenuCanvas");
    engine::Button& play = UIBuilder::CreateButton(Root(), "PlayButton", RectLayout::Centered({400, 200}), "Play");
    play.AddPersistentListener([this] {
      ++clicks;
      // The click takes the button away from under the pointer, so a controller that looked for
      // the interface after this point would find none there.
      Root().SetActive(false);
    });
    engine::SceneObject& controls = scene.CreateObject("Controls");
    controls.AddComponent<game::MouseController>();
    controls.AddComponent<game::TouchController>();
    game::ControllerManager& manager = controls.AddComponent<game::ControllerManager>();
    taps = &scene.CreateObject("Player").AddComponent<TapCounter>();
    scene.Load();
    // Touch controls are in use once the scene has loaded, so the switch to the mouse has to
    // follow Load.
    if (mouseControls) manager.EnableMouseControls();
  }

  TapCounter* taps = nullptr;
  int clicks = 0;
};

constexpr Vector2 ON_PLAY{540, 960};
// This lies 540 further along y than ON_PLAY, beyond the button's height of 200.
constexpr Vector2 ON_THE_ROAD{540, 1500};

TEST(ControllersOverButtons, ATapOnAButtonClicksItAndNeverReachesTheStrike) {
  for (const bool mouse : {false, true}) {
    const char* controls = mouse ? "mouse controls" : "touch controls";
    TitleScreen title(mouse);
    title.script->Tap(ON_PLAY);
    title.Frames(3);
    EXPECT_EQ(title.clicks, 1) << controls;
    EXPECT_TRUE(title.taps->heard.empty()) << controls << ": the button hid itself, the tap still was the UI's";

    title.script->Tap(ON_THE_ROAD);
    title.Frames(3);
    EXPECT_EQ(title.taps->heard, (std::vector<std::string>{"tap"})) << controls << ": off the interface, a tap strikes";
  }
}

TEST(ControllersOverButtons, APressThatBeganOnAButtonAndEndsOffItMakesNoGestureEvenWhileTimeStandsStill) {
  for (const bool mouse : {false, true}) {
    const char* controls = mouse ? "mouse controls" : "touch controls";
    TitleScreen title(mouse);
    title.scene.GetTime().SetTimeScale(0.0f);  // every release counts as quick
    // Finger and mouse button make the same movement, so one script serves whichever controller is
    // enabled.
    title.script->TouchBegin(0, ON_PLAY);
    title.script->MouseDown(ON_PLAY);
    title.Frames(1);
    title.script->TouchMove(0, ON_THE_ROAD);
    title.script->MouseMove(ON_THE_ROAD);
    title.Frames(1);
    title.script->TouchEnd(0, ON_THE_ROAD);
    title.script->MouseUp(ON_THE_ROAD);
    title.Frames(2);
    // The pointer travels 540 px, enough for a swipe, and took no game time, so neither distance
    // nor slowness explains the silence.
    EXPECT_EQ(title.clicks, 0) << controls;
    EXPECT_TRUE(title.taps->heard.empty()) << controls;
  }
}

}  // namespace
