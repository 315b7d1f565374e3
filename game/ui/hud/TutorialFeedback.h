#pragma once
// The tutorial's display: everything hidden when created; at game start the two black bands, unless
// the tutorial was played; while the game is frozen for it, the background and the instruction; when
// it is done, only the finished message, whose animator gets the slide trigger.
// Hears GameManager.OnGameStart, TutorialTrigger.OnTutoDisplayed and TutorialTrigger.OnTutoFinished.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

class TutorialFeedback : public engine::Component {
public:
  void HideAll();
  void DisplayBlackBands(bool state);
  void DisplayBlackBands();  // game start: the bands, on a device that has not played the tutorial
  void DisplayTuto();        // background and instruction; the bands stay as they are
  void DisplayFinishedTuto();

  // Authored, but for the trigger's name.
  engine::Ref<engine::Image> m_background;
  engine::Ref<engine::Image> m_topBlackBand;
  engine::Ref<engine::Image> m_bottomBlackBand;
  engine::Ref<engine::Label> m_tutoText;
  engine::Ref<engine::Label> m_finishedTutoText;
  engine::Ref<engine::Animator> m_finishedTutoAnimator;
  std::string m_animationSlideTrigger = "Slide";

protected:
  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace game
