/*
 * Builds the tutorial overlay and wires two components to it: a MessageSlide that moves the
 * finished message and a TutorialFeedback that holds the bands, background and texts. Both share
 * the one Animator placed on the finished message.
 */
#include "app/screens/TutorialScreenBuilder.h"

#include "app/components/MessageSlide.h"
#include "app/components/SceneAssets.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/hud/TutorialFeedback.h"

namespace app {

ScreenObjects TutorialScreenBuilder::Build(engine::SceneObject& canvas, const Screens& screens, SceneAssets& assets) {
  ScreenObjects named;
  engine::SceneObject& tutorial = WidgetTreeBuilder::Build(screens.tutorial, canvas, named);

  engine::AnimatorController& slide = assets.AddController("FinishedTutorial");
  // The trigger name is read from a default-constructed TutorialFeedback, so the controller
  // listens for the name the component starts with. Sliding 0.6 s in, holding 2.5 s and sliding
  // 0.6 s out makes 3.7 s in all.
  MessageSlide::FillController(slide, game::TutorialFeedback().m_animationSlideTrigger, SLIDE_SECONDS, HOLD_SECONDS);

  engine::SceneObject& finished = named.Object(Screens::FINISHED_TUTORIAL_TEXT);
  auto& animator = finished.AddComponent<engine::Animator>();
  // The animator keeps a pointer to the controller, which is registered with the scene assets and
  // not local to this function.
  animator.SetController(&slide);
  auto& move = finished.AddComponent<MessageSlide>();
  move.m_animator = animator;
  move.m_rect = named.Get<engine::RectTransform>(Screens::FINISHED_TUTORIAL_TEXT);
  move.m_label = named.Get<engine::Label>(Screens::FINISHED_TUTORIAL_TEXT);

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
