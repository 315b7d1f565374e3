/*
 * Takes the tutorial's display through its stages: hidden, black bands at game start, background
 * and instruction at the freeze, then the sliding finished message after a tap.
 * TutorialDisplayScene builds the widgets, a small animator controller and the real trigger, and
 * points the data path at a temporary folder so that each test begins as a first run. Tests raise
 * the game's static events or call the components directly, and compare a five-digit string of
 * visibility flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/player/Controller.h"
#include "game/ui/hud/TutorialFeedback.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "support/TempDir.h"

namespace game {
namespace {

using engine::RectLayout;

// The tutorial's display on its canvas and the real trigger beside it, on a device of its own.
struct TutorialDisplayScene {
  TutorialDisplayScene() {
    // Set before any test loads the scene or writes a preference, so a tutorial played in another
    // test is not seen here.
    engine::AppInfo::SetPersistentDataPath(dataDir.Path());
    engine::AnimatorController::State waiting;
    waiting.name = "Waiting";
    // Setting "Slide" moves the animator from Waiting to SlideIn. The name has to match the
    // parameter added below and the trigger name the display fires by default.
    waiting.transitions.push_back({"Slide", "SlideIn", 0.0f});
    slide.AddState(waiting);
    engine::AnimatorController::State slideIn;
    slideIn.name = "SlideIn";
    slideIn.length = 0.5f;
    slide.AddState(slideIn);
    slide.AddParameter("Slide");

    engine::SceneObject& root = canvas.GetObject();
    display = &root.AddComponent<TutorialFeedback>();
    // The chained assignment fills the test's own pointer and the component's reference with the
    // same widget.
    display->m_topBlackBand = topBand = &engine::UIBuilder::CreateImage(root, "TopBand", RectLayout::TopStretch(200.0f));
    display->m_bottomBlackBand = bottomBand = &engine::UIBuilder::CreateImage(root, "BottomBand", RectLayout::Centered({1080, 200}));
    display->m_background = background = &engine::UIBuilder::CreateImage(root, "Background", RectLayout::Stretch());
    display->m_tutoText = tutoText = &engine::UIBuilder::CreateLabel(root, "TutoText", RectLayout::Centered({800, 200}), "Tap!");
    display->m_finishedTutoText = finishedText =
        &engine::UIBuilder::CreateLabel(root, "FinishedText", RectLayout::Centered({800, 200}), "Well done");
    animator = &finishedText->GetObject().AddComponent<engine::Animator>();
    animator->SetController(&slide);
    display->m_finishedTutoAnimator = animator;

    trigger = &scene.CreateObject("TutorialZone").AddComponent<TutorialTrigger>();
  }
  // The body runs before the members are destroyed, so the path is reset while the temporary
  // folder still exists.
  ~TutorialDisplayScene() { engine::AppInfo::ResetPersistentDataPath(); }

  void Start() {
    scene.Load();
    scene.Frame();
  }
  // What is shown, as "bands background text finished" flags.
  std::string Shown() const {
    // Reads the enabled flags of the widgets, not the active state of their objects. The digits
    // are top band, bottom band, background, instruction, finished message, so "11000" is the two
    // bands alone.
    auto flag = [](const engine::Component& widget) { return widget.IsEnabled() ? '1' : '0'; };
    std::string shown;
    shown += flag(*topBand);
    shown += flag(*bottomBand);
    shown += flag(*background);
    shown += flag(*tutoText);
    shown += flag(*finishedText);
    return shown;
  }

  testing_support::TempDir dataDir;
  // Declared before the scene, so it is destroyed after it: the animator in the scene points at
  // this controller.
  engine::AnimatorController slide{"FinishedTutoSlide"};
  engine::Scene scene;
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "TutorialCanvas");
  TutorialFeedback* display = nullptr;
  engine::Image* topBand = nullptr;
  engine::Image* bottomBand = nullptr;
  engine::Image* background = nullptr;
  engine::Label* tutoText = nullptr;
  engine::Label* finishedText = nullptr;
  engine::Animator* animator = nullptr;
  TutorialTrigger* trigger = nullptr;
};

TEST(TutorialFeedbackTest, AFirstRunShowsTheBandsThenTheInstructionThenOnlyTheSlidingFinishedMessage) {
  TutorialDisplayScene world;
  world.Start();
  EXPECT_EQ(world.Shown(), "00000") << "everything hidden when created";

  GameManager::OnGameStart.Raise();
  EXPECT_EQ(world.Shown(), "11000") << "the black bands at game start";
  Controller::OnTap.Raise(engine::Vector3{});
  EXPECT_EQ(world.Shown(), "11000") << "a tap while time runs changes nothing";

  // Called directly, so no player has to reach the zone.
  world.trigger->FreezeAndDisplayTuto();
  EXPECT_EQ(world.Shown(), "11110") << "background and instruction over the bands";

  // The same tap that did nothing before the freeze now ends the tutorial and clears the bands,
  // background and instruction.
  Controller::OnTap.Raise(engine::Vector3{});
  EXPECT_EQ(world.Shown(), "00001");
  // Checked before the next frame, which uses the trigger up to enter SlideIn.
  EXPECT_TRUE(world.animator->IsTriggerSet("Slide"));
  world.scene.Frame();
  EXPECT_EQ(world.animator->CurrentStateName(), "SlideIn");
  // The tap must also have ended the freeze: time runs at full speed again.
  EXPECT_EQ(world.scene.GetTime().TimeScale(), 1.0f);
}

TEST(TutorialFeedbackTest, WhereTheTutorialWasPlayedTheGameStartShowsNoBands) {
  TutorialDisplayScene world;
  // Written after the constructor has switched the data path, so it lands in this test's own
  // folder.
  engine::Preferences::Device().SetString(GameTags::HAS_PLAYED_TUTO, "0");  // presence alone counts
  world.Start();
  GameManager::OnGameStart.Raise();
  EXPECT_EQ(world.Shown(), "00000");
}

TEST(TutorialFeedbackTest, ARunThatEndsBeforeTheFreezeShowsTheBandsAgainNextRun) {
  TutorialDisplayScene world;
  world.Start();
  GameManager::OnGameStart.Raise();
  // Takes the place of a run that ends before the freeze. Without the freeze and its tap nothing
  // is recorded as played, so the next game start shows the bands again.
  world.display->HideAll();
  EXPECT_EQ(world.Shown(), "00000");
  GameManager::OnGameStart.Raise();
  EXPECT_EQ(world.Shown(), "11000");
  EXPECT_FALSE(TutorialTrigger::HasPlayedTuto());
}

TEST(TutorialFeedbackTest, AnotherSlideTriggerNameIsFiredInstead) {
  TutorialDisplayScene world;
  // Changed before Start, in place of the default "Slide". No frame runs after the call below, so
  // a fired trigger is still pending when it is checked.
  world.display->m_animationSlideTrigger = "Enter";
  world.Start();
  world.display->DisplayFinishedTuto();
  EXPECT_TRUE(world.animator->IsTriggerSet("Enter"));
  EXPECT_FALSE(world.animator->IsTriggerSet("Slide"));
}

}  // namespace
}  // namespace game
