/*
 * Builds the tutorial's widgets first, because the later steps look them up by name in the filled
 * ScreenObjects. It then makes the finished message's state machine, which SceneAssets owns, and
 * attaches it through an Animator. Last, it hands the widgets and that animator to the
 * TutorialFeedback on the tutorial's root.
 */
#include "app/scene/TutorialScreenBuilder.h"

#include "app/scene/SceneAssets.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/hud/TutorialFeedback.h"

namespace app {

ScreenObjects TutorialScreenBuilder::Build(engine::SceneObject& canvas, const Screens& screens, SceneAssets& assets) {
  ScreenObjects named;
  engine::SceneObject& tutorial = WidgetTreeBuilder::Build(screens.tutorial, canvas, named);

  engine::AnimatorController& slide = assets.AddController("FinishedTutorial");
  // The trigger's name is read from a temporary TutorialFeedback, so the controller uses the
  // component's own default and the two cannot drift apart unless an instance is given another
  // name.
  const std::string trigger = game::TutorialFeedback().m_animationSlideTrigger;
  slide.AddParameter(trigger);
  slide.AddState({"Idle", 1.0f, 1.0f, {}, true, {{trigger, "Slide", 0.0f}}});
  slide.AddState({"Slide", SLIDE_SECONDS, 1.0f, {}, false, {{"", "Shown", 0.0f}}});
  slide.AddState({"Shown", 1.0f, 1.0f, {}, true, {}});

  engine::SceneObject& finished = named.Object(Screens::FINISHED_TUTORIAL_TEXT);
  auto& animator = finished.AddComponent<engine::Animator>();
  animator.SetController(&slide);

  auto& feedback = tutorial.AddComponent<game::TutorialFeedback>();
  feedback.m_background = named.Get<engine::Image>(Screens::TUTORIAL_BACKGROUND);
  feedback.m_topBlackBand = named.Get<engine::Image>(Screens::TOP_BAND);
  feedback.m_bottomBlackBand = named.Get<engine::Image>(Screens::BOTTOM_BAND);
  feedback.m_tutoText = named.Get<engine::Label>(Screens::TUTORIAL_TEXT);
  feedback.m_finishedTutoText = named.Get<engine::Label>(Screens::FINISHED_TUTORIAL_TEXT);
  feedback.m_finishedTutoAnimator = animator;
  return named;
}

}  // namespace app
