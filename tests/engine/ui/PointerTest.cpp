/*
 * Checks which widget lies under a point, when a press and its release make a click, and when a
 * pointer counts as over the UI. A test builds its widgets in a UIScene and loads the scene; most
 * then script touches or mouse moves and run frames. In a frame the input is read first and clicks
 * run during that reading, so components already see their effect in OnFrame. Where a script call
 * names a frame, the number counts from the scene's first frame, so it must allow for the frames
 * already run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UIScene.h"

using engine::Button;
using engine::Graphic;
using engine::Image;
using engine::Input;
using engine::RectLayout;
using engine::UIBuilder;
using engine::Vector2;
using testing_support::UIScene;

namespace {

// A miss gives the word "nothing", so hits and misses compare alike as strings and no test has to
// handle a null widget.
std::string NameAt(const UIScene& ui, Vector2 point) {
  const Graphic* hit = ui.ui->WidgetAt(point);
  return hit ? hit->GetObject().GetName() : "nothing";
}

// Screen pixels at the reference size: canvas (x, y) is screen (x, 1920 - y).
constexpr Vector2 CENTRE{540, 960};
// Near the screen's corner, where only the full-screen backdrop reaches.
constexpr Vector2 CORNER{5, 5};

// Overlapping widgets, drawn in this order: a full-screen backdrop, a panel in the middle with an
// icon inside, a later sibling overlapping the panel's right half, all on a canvas that comes later
// in the scene; and a popup on the first canvas, which has the higher sort order.
struct Stack : UIScene {
  // In screen pixels the panel spans x 340 to 740 and y 760 to 1160, the icon x 490 to 590, and
  // the overlay x 640 to 840. Popup and UnderPopup share one square around (540, 660), so only the
  // order of their canvases decides between them. The points in the tests rest on these numbers.
  Stack() {
    canvas->SetSortOrder(1);
    popup = &UIBuilder::CreateImage(Root(), "Popup", RectLayout::Centered({100, 100}, {0, 300}));
    engine::SceneObject& back = UIBuilder::CreateCanvas(scene, "BackCanvas", 0).GetObject();
    backdrop = &UIBuilder::CreateImage(back, "Backdrop", RectLayout::Stretch());
    panel = &UIBuilder::CreateImage(back, "Panel", RectLayout::Centered({400, 400}));
    icon = &UIBuilder::CreateImage(panel->GetObject(), "Icon", RectLayout::Centered({100, 100}));
    overlay = &UIBuilder::CreateImage(back, "Overlay", RectLayout::Centered({200, 400}, {200, 0}));
    popupBehind = &UIBuilder::CreateImage(back, "UnderPopup", RectLayout::Centered({100, 100}, {0, 300}));
    scene.Load();
  }
  Image* backdrop = nullptr;
  Image* panel = nullptr;
  Image* icon = nullptr;
  Image* overlay = nullptr;
  Image* popup = nullptr;
  Image* popupBehind = nullptr;
};

TEST(PointerHit, TheTopMostWidgetWins) {
  Stack ui;
  EXPECT_EQ(NameAt(ui, CORNER), "Backdrop");
  EXPECT_EQ(NameAt(ui, CENTRE), "Icon") << "a child over its parent";
  // x = 400 is inside the panel but left of both the icon (from 490) and the overlay (from 640).
  EXPECT_EQ(NameAt(ui, {400, 960}), "Panel");
  EXPECT_EQ(NameAt(ui, {700, 960}), "Overlay") << "a later sibling over an earlier one";
  EXPECT_EQ(NameAt(ui, {540, 660}), "Popup") << "a higher sort order over a canvas later in the scene";
  EXPECT_EQ(NameAt(ui, {-10, 960}), "nothing") << "off the canvas";
  // Moves the icon to x 240 to 340, wholly left of the panel, whose edge is at 340; the point at
  // 300 can only hit the icon.
  ui.icon->GetObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-250, 0});
  EXPECT_EQ(NameAt(ui, {300, 960}), "Icon") << "a child outside its parent, with no mask";
}

TEST(PointerHit, HiddenDisabledAndNonRaycastWidgetsAreSeenThrough) {
  struct Case {
    const char* how;
    std::function<void(Stack&)> hide;
    Vector2 point;
    const char* below;
  };
  const Case cases[] = {
      {"its object inactive", [](Stack& s) { s.icon->GetObject().SetActive(false); }, CENTRE, "Panel"},
      {"its parent inactive", [](Stack& s) { s.panel->GetObject().SetActive(false); }, CENTRE, "Backdrop"},
      {"the graphic disabled", [](Stack& s) { s.icon->SetEnabled(false); }, CENTRE, "Panel"},
      {"not a raycast target", [](Stack& s) { s.icon->m_raycastTarget = false; }, CENTRE, "Panel"},
      {"its canvas disabled", [](Stack& s) { s.popup->GetObject().Parent()->GetComponent<engine::Canvas>()->SetEnabled(false); },
       {540, 660}, "UnderPopup"},
      {"its canvas's object inactive", [](Stack& s) { s.popup->GetObject().Parent()->SetActive(false); }, {540, 660},
       "UnderPopup"},
      {"outside a mask above it",
       [](Stack& s) {
         // The icon is moved just as in the test above, where it was hit at x = 300. With the mask
         // on its parent the same point falls through to the backdrop.
         s.panel->GetObject().AddComponent<engine::RectMask>();
         s.icon->GetObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-250, 0});
       },
       {300, 960}, "Backdrop"},
  };
  for (const Case& test : cases) {
    // A fresh scene for each row, so one way of hiding never adds to another. The change is made
    // after Load, on a UI that is already live.
    Stack ui;
    test.hide(ui);
    EXPECT_EQ(NameAt(ui, test.point), test.below) << test.how;
  }
}

// Two buttons side by side over a backdrop that takes the pointer, with a probe that records, on
// every frame, whether the first finger and the mouse are over the UI (as the game's controllers ask).
class OverUIProbe : public engine::Component {
public:
  std::vector<std::string> frames;  // "touch phase: over" per frame, while a finger is down
  // The click count as OnFrame found it on the frame the finger lifted; 1 there means the click
  // had already run.
  int clicksSeenAtFrame = 0;
  // Points at the owner's counter and is read without a null check when a touch ends, so it must
  // be set before any touch is played.
  const int* clicks = nullptr;

protected:
  void OnFrame() override {
    const Input& input = *Input::Of(GetScene());
    // Frames without a finger add no entry, so gaps between touches and mouse-only input leave no
    // mark in the list.
    if (input.TouchCount() > 0) {
      const char* phase = input.GetTouch(0).phase == engine::TouchPhase::BEGAN   ? "began"
                          : input.GetTouch(0).phase == engine::TouchPhase::ENDED ? "ended"
                                                                                 : "held";
      frames.push_back(std::string(phase) + (input.IsPointerOverUI(0) ? ": over" : ": off"));
      if (input.GetTouch(0).phase == engine::TouchPhase::ENDED) clicksSeenAtFrame = *clicks;
    }
  }
};

// The listeners capture `this` and the probe points at playClicks, so a Buttons object must stay
// where it was built and not be copied or moved.
struct Buttons : UIScene {
  Buttons() {
    play = &UIBuilder::CreateButton(Root(), "Play", RectLayout::Centered({300, 200}, {-200, 0}), "Play");
    quit = &UIBuilder::CreateButton(Root(), "Quit", RectLayout::Centered({300, 200}, {200, 0}), "Quit");
    play->AddPersistentListener([this] { ++playClicks; });
    quit->AddPersistentListener([this] { ++quitClicks; });
    probe = &scene.CreateObject("Probe").AddComponent<OverUIProbe>();
    probe->clicks = &playClicks;
    scene.Load();
  }
  int playClicks = 0;
  int quitClicks = 0;
  Button* play = nullptr;
  Button* quit = nullptr;
  OverUIProbe* probe = nullptr;
};

// The buttons' centres: 540 - 200 = 340 and 540 + 200 = 740. Each button is 300 by 200, so Play
// spans x 190 to 490, Quit x 590 to 890, and both y 860 to 1060. The third point is far above
// them.
constexpr Vector2 ON_PLAY{340, 960};
constexpr Vector2 ON_QUIT{740, 960};
constexpr Vector2 OFF_BUTTONS{540, 300};

TEST(PointerClick, ATapOnAButtonClicksItOnceBeforeTheFrameRunsAndCountsAsOverTheUI) {
  Buttons ui;
  ui.script->Tap(ON_PLAY);  // a touch and, as a device reports it, the mouse button too
  ui.Frames(3);
  // One click, although the tap arrives both as a touch and as the mouse button.
  EXPECT_EQ(ui.playClicks, 1);
  EXPECT_EQ(ui.quitClicks, 0);
  EXPECT_EQ(ui.probe->clicksSeenAtFrame, 1) << "the click ran while the input was read, before OnFrame";
  EXPECT_EQ(ui.probe->frames, (std::vector<std::string>{"began: over", "ended: over"}));
}

TEST(PointerClick, ATapOffTheButtonsClicksNothingAndIsNotOverTheUI) {
  Buttons ui;
  ui.script->Tap(OFF_BUTTONS);
  ui.Frames(3);
  EXPECT_EQ(ui.playClicks + ui.quitClicks, 0);
  EXPECT_EQ(ui.probe->frames, (std::vector<std::string>{"began: off", "ended: off"}));
}

TEST(PointerClick, APressThatEndsOutsideItsButtonClicksNothingButStaysOverTheUIToTheEnd) {
  Buttons ui;
  // The last argument is the frame of the event. Frame 4 has no finger, so the seven frames give
  // five entries: three for the first touch and two for the second.
  ui.script->TouchBegin(0, ON_PLAY, 1);
  ui.script->TouchMove(0, OFF_BUTTONS, 2);
  ui.script->TouchEnd(0, OFF_BUTTONS, 3);
  ui.script->TouchBegin(0, ON_PLAY, 5);
  ui.script->TouchEnd(0, ON_QUIT, 6);
  ui.Frames(7);
  EXPECT_EQ(ui.playClicks, 0);
  EXPECT_EQ(ui.quitClicks, 0) << "released on another button";
  // Over or off is settled where the press began and holds until the lift: the first touch still
  // counts as over while it is at OFF_BUTTONS.
  EXPECT_EQ(ui.probe->frames, (std::vector<std::string>{"began: over", "held: over", "ended: over", "began: over",
                                                        "ended: over"}));
}

TEST(PointerClick, APressMayWanderOffAndComeBackBeforeItsRelease) {
  Buttons ui;
  ui.script->MouseDown(ON_PLAY, 1);
  ui.script->MouseMove(OFF_BUTTONS, 2);
  // (360, 980) is still inside Play. The release has to be on the pressed button, not on the
  // pressed pixel.
  ui.script->MouseMove(ON_PLAY + Vector2{20, 20}, 3);
  ui.script->MouseUp(ON_PLAY + Vector2{20, 20}, 4);
  ui.Frames(5);
  EXPECT_EQ(ui.playClicks, 1);
}

TEST(PointerClick, ANonInteractableButtonTakesThePressAndNeverClicks) {
  Buttons ui;
  ui.play->SetInteractable(false);
  ui.script->Tap(ON_PLAY, 1);
  ui.Frames(3);
  EXPECT_EQ(ui.playClicks, 0);
  // The tap left the mouse resting on Play, so the question can be asked after the finger has
  // gone.
  EXPECT_TRUE(ui.input->IsPointerOverUI(Input::MOUSE_POINTER_ID)) << "a disabled button still covers the game";

  // Made non-interactable between press and release.
  ui.play->SetInteractable(true);
  // Three frames have run, so the press falls on the next one, frame 4. The button is switched off
  // after it, and the release on frame 6 comes within the three frames that follow.
  ui.script->TouchBegin(0, ON_PLAY, 4);
  ui.script->TouchEnd(0, ON_PLAY, 6);
  ui.Frames(1);
  ui.play->SetInteractable(false);
  ui.Frames(3);
  EXPECT_EQ(ui.playClicks, 0);
  EXPECT_FALSE(ui.play->Click()) << "nor programmatically";
}

TEST(PointerClick, AHiddenButtonDoesNotClickEvenIfThePressBeganOnIt) {
  Buttons ui;
  ui.script->TouchBegin(0, ON_PLAY, 1);
  ui.script->TouchEnd(0, ON_PLAY, 3);
  ui.Frames(1);
  // Hidden after the press of frame 1 and before the release of frame 3, so the release finds no
  // button to click.
  ui.play->GetObject().SetActive(false);
  ui.Frames(3);
  EXPECT_EQ(ui.playClicks, 0);
}

TEST(PointerClick, TwoFingersOnTwoButtonsClickBothAndTheMouseAloneClicksToo) {
  Buttons ui;
  ui.script->TouchBegin(0, ON_PLAY, 1);
  ui.script->TouchBegin(1, ON_QUIT, 1);
  // The second finger lifts first, while the first still holds Play: each finger keeps its own
  // pressed button.
  ui.script->TouchEnd(1, ON_QUIT, 2);
  ui.script->TouchEnd(0, ON_PLAY, 3);
  ui.script->MouseDown(ON_QUIT, 5);
  ui.script->MouseUp(ON_QUIT, 6);
  ui.Frames(7);
  EXPECT_EQ(ui.playClicks, 1);
  // One click from the second finger and one from the mouse.
  EXPECT_EQ(ui.quitClicks, 2);
}

TEST(PointerOverUI, FollowsTheMouseOverButtonsAndIgnoresHiddenOnes) {
  Buttons ui;
  const auto overAt = [&ui](Vector2 point) {
    ui.script->MouseMove(point);
    // The move only takes effect when a frame reads the input, so one frame runs before the
    // question is asked.
    ui.Frames(1);
    return ui.input->IsPointerOverUI(Input::MOUSE_POINTER_ID);
  };
  EXPECT_TRUE(overAt(ON_PLAY));
  EXPECT_FALSE(overAt(OFF_BUTTONS));
  ui.play->GetObject().SetActive(false);
  EXPECT_FALSE(overAt(ON_PLAY));
  EXPECT_TRUE(overAt(ON_QUIT));
  EXPECT_FALSE(ui.input->IsPointerOverUI(0)) << "no finger is down";
}

// Within one frame the answer follows the UI as it stands when asked: a panel that an earlier
// component opens, or a click closes, under a resting mouse counts at once.
class PanelOpener : public engine::Component {
public:
  // Used on every frame without a null check, so it must be set before the first frame runs.
  engine::SceneObject* panel = nullptr;
  bool open = false;

protected:
  void OnFrame() override { panel->SetActive(open); }
};

class OverUIAsker : public engine::Component {
public:
  std::vector<bool> answers;  // one a frame

protected:
  void OnFrame() override { answers.push_back(Input::Of(GetScene())->IsPointerOverUI(Input::MOUSE_POINTER_ID)); }
};

TEST(PointerOverUI, SeesWhatEarlierComponentsOfTheFrameShowedOrHid) {
  UIScene ui;
  engine::SceneObject& panel = UIBuilder::CreateImage(ui.Root(), "Panel", RectLayout::Centered({400, 400})).GetObject();
  panel.SetActive(false);
  // The three objects are created in the order in which their OnFrame must run: ask, open or
  // close, ask again. Another order would change the expected answers.
  auto& before = ui.scene.CreateObject("AskerBefore").AddComponent<OverUIAsker>();
  auto& opener = ui.scene.CreateObject("Opener").AddComponent<PanelOpener>();
  opener.panel = &panel;
  auto& after = ui.scene.CreateObject("AskerAfter").AddComponent<OverUIAsker>();
  ui.scene.Load();
  ui.script->MouseMove(CENTRE);
  ui.Frames(1);  // the mouse is read over nothing
  opener.open = true;
  ui.Frames(1);  // asked over nothing, then the panel opens, then asked again
  opener.open = false;
  ui.Frames(1);
  // The panel changes between the two askers, so the first sees each change a frame late: on frame
  // 2 it answers false and the second true, on frame 3 the first true and the second false.
  EXPECT_EQ(before.answers, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(after.answers, (std::vector<bool>{false, true, false}));
}

TEST(ButtonClick, RunsTheAuthoredBindingsInOrderThenTheSubscribers) {
  UIScene ui;
  std::vector<std::string> calls;
  struct Listener : engine::Component {
    std::vector<std::string>* calls = nullptr;
    Button* button = nullptr;
    void Heard() { calls->push_back("subscriber"); }
    // Subscribes each time the component is enabled; disabling it drops the subscription, as the
    // checks below show. The button pointer must therefore be set before Load enables the
    // listener.
    void OnEnabled() override { Listen<&Listener::Heard>(button->OnClick); }
  };
  Button& button = UIBuilder::CreateButton(ui.Root(), "Button", RectLayout::Centered({100, 100}));
  Listener& listener = button.GetObject().AddComponent<Listener>();
  listener.calls = &calls;
  listener.button = &button;
  button.AddPersistentListener([&calls] { calls.push_back("first binding"); });
  button.AddPersistentListener([&calls] { calls.push_back("second binding"); });
  ui.scene.Load();
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"first binding", "second binding", "subscriber"}));

  calls.clear();
  listener.SetEnabled(false);
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first binding", "second binding"})) << "a disabled listener hears nothing";

  // A back button: its binding hides the panel it sits on, which unsubscribes its click sound; the
  // sound was listening when the click began, so it still hears this click, and no later one.
  listener.SetEnabled(true);
  button.AddPersistentListener([&button] { button.GetObject().SetActive(false); });
  calls.clear();
  // Click still returns true although its last binding hides the button halfway through.
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"first binding", "second binding", "subscriber"}));
  EXPECT_FALSE(button.OnClick.IsSubscribed(&listener)) << "hidden with its panel";
}

TEST(ButtonClick, ANonInteractableButtonTintsItsTargetGraphic) {
  UIScene ui;
  Button& button = UIBuilder::CreateButton(ui.Root(), "Button", RectLayout::Centered({100, 100}), "", {1, 0.5f, 0, 1});
  ui.scene.Load();
  const Graphic& image = *button.TargetGraphic();
  EXPECT_EQ(image.DisplayedColor(), (engine::Color{1, 0.5f, 0, 1}));
  button.SetInteractable(false);
  // The tint halves red, green and blue and leaves alpha alone: 1 to 0.5, 0.5 to 0.25, 0 stays 0.
  EXPECT_EQ(image.DisplayedColor(), (engine::Color{0.5f, 0.25f, 0, 1}));
  EXPECT_EQ(image.GetColor(), (engine::Color{1, 0.5f, 0, 1})) << "the authored colour is kept";
  // The authored colour was never overwritten, so it comes back exactly; tints do not pile up over
  // repeated switches.
  button.SetInteractable(true);
  EXPECT_EQ(image.DisplayedColor(), (engine::Color{1, 0.5f, 0, 1}));
}

}  // namespace
