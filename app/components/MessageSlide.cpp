/*
 * Moves a message sideways by turning the animator's state and normalized time into an offset from
 * its resting place. FillController builds the states from the same name constants that OnFrame
 * compares against, so a renamed state must change for both. OnCreated records the resting x
 * before any offset is applied; each frame starts again from it, so offsets do not add up.
 */
#include "app/components/MessageSlide.h"

#include <algorithm>

namespace app {

namespace {
constexpr const char* IDLE = "Idle";
constexpr const char* SLIDE = "Slide";
constexpr const char* SHOWN = "Shown";
constexpr const char* SLIDING_OUT = "SlidingOut";
constexpr const char* GONE = "Gone";

float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void MessageSlide::FillController(engine::AnimatorController& controller, const std::string& trigger,
                                  float slideSeconds, float holdSeconds) {
  using State = engine::AnimatorController::State;
  controller.AddParameter(trigger);
  controller.AddState(State{IDLE, 1.0f, 1.0f, "", true, {{trigger, SLIDE, 0.0f}}});
  controller.AddState(State{SLIDE, slideSeconds, 1.0f, "", false, {{"", SHOWN, 0.0f}}});
  controller.AddState(State{SHOWN, holdSeconds, 1.0f, "", false, {{"", SLIDING_OUT, 0.0f}}});
  controller.AddState(State{SLIDING_OUT, slideSeconds, 1.0f, "", false, {{"", GONE, 0.0f}}});
  controller.AddState(State{GONE, 1.0f, 1.0f, "", true, {{trigger, SLIDE, 0.0f}}});
}

void MessageSlide::OnCreated() {
  if (m_rect) m_restX = m_rect->AnchoredPosition().x;
}

void MessageSlide::OnFrame() {
  engine::RectTransform* rect = m_rect.Get();
  const engine::Animator* animator = m_animator.Get();
  if (!rect || !animator) return;
  const std::string& state = animator->CurrentStateName();
  const float t = std::clamp(animator->GetNormalizedTime(), 0.0f, 1.0f);
  float offset = 0.0f;  // from its place; positive: to the right
  if (state == SLIDE) {
    // With m_travel at 1080, t = 0 gives 1080, t = 0.5 gives 270 and t = 1 gives 0: fast at first,
    // then slowing to rest.
    offset = m_travel * (1.0f - EaseOut(t));
  } else if (state == SLIDING_OUT) {
    // The mirror of the way in: t = 0.5 gives -270 and t = 1 gives -1080, the offset that Gone
    // then holds.
    offset = -m_travel * t * t;
  } else if (state == GONE) {
    offset = -m_travel;
    if (m_label && m_label->IsEnabled()) m_label->SetEnabled(false);
  }
  const engine::Vector2 position = rect->AnchoredPosition();
  if (position.x != m_restX + offset) rect->SetAnchoredPosition({m_restX + offset, position.y});
}

}  // namespace app
