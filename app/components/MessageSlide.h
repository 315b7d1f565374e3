#pragma once
// The tutorial's closing message on its way across the screen: it slides in from the right edge
// while "Slide" plays, stays in the middle for a moment ("Shown"), slides out past the left edge
// ("SlidingOut") and is hidden once gone ("Gone"), so that it never sits over the road for the rest
// of the run. The position follows the animator's state, as the camera's zoom does; the state
// machine is made by FillController. Raises and hears nothing.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace app {

class MessageSlide : public engine::Component {
public:
  // Idle --trigger--> Slide (slideSeconds) --> Shown (holdSeconds) --> SlidingOut (slideSeconds)
  // --> Gone; the trigger starts the slide again from Gone.
  static void FillController(engine::AnimatorController& controller, const std::string& trigger, float slideSeconds,
                             float holdSeconds);

  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::RectTransform> m_rect;
  engine::Ref<engine::Label> m_label;
  float m_travel = 1080.0f;  // how far off its place the message starts and ends, canvas units

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  float m_restX = 0.0f;  // its authored place
};

}  // namespace app
