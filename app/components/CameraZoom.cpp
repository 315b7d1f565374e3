/*
 * Defines the zoom's four-state machine and turns its current state into a field of view each
 * frame. The two halves meet only in the state names below, which FillController gives to the
 * controller and OnFrame compares with the animator's.
 */
#include "app/components/CameraZoom.h"

#include <algorithm>

#include "game/core/GameTags.h"

namespace app {

namespace {
constexpr const char* OUT = "Out";
constexpr const char* ZOOMING_IN = "ZoomingIn";
constexpr const char* IN = "In";
constexpr const char* ZOOMING_OUT = "ZoomingOut";
}  // namespace

void CameraZoom::FillController(engine::AnimatorController& controller, float zoomSeconds) {
  using State = engine::AnimatorController::State;
  const char* zoomIn = game::GameTags::ANIMATION_CAMERA_ZOOM_IN;
  const char* zoomOut = game::GameTags::ANIMATION_CAMERA_ZOOM_OUT;
  controller.AddParameter(zoomIn);
  controller.AddParameter(zoomOut);
  controller.AddState(State{OUT, 1.0f, 1.0f, "", true, {{zoomIn, ZOOMING_IN, 0.0f}}});
  // The entry with an empty trigger name leads on to the held state without a trigger; the named
  // one turns the zoom round.
  controller.AddState(State{ZOOMING_IN, zoomSeconds, 1.0f, "", false, {{zoomOut, ZOOMING_OUT, 0.0f}, {"", IN, 0.0f}}});
  controller.AddState(State{IN, 1.0f, 1.0f, "", true, {{zoomOut, ZOOMING_OUT, 0.0f}}});
  controller.AddState(State{ZOOMING_OUT, zoomSeconds, 1.0f, "", false, {{zoomIn, ZOOMING_IN, 0.0f}, {"", OUT, 0.0f}}});
}

void CameraZoom::OnFrame() {
  engine::Camera* camera = m_camera.Get();
  const engine::Animator* animator = m_animator.Get();
  if (!camera || !animator) return;
  const std::string& state = animator->CurrentStateName();
  const float t = std::clamp(animator->GetNormalizedTime(), 0.0f, 1.0f);
  float zoom = 0.0f;  // 0: the play view, 1: the shop view
  if (state == ZOOMING_IN) {
    zoom = t;
  } else if (state == IN) {
    zoom = 1.0f;
  } else if (state == ZOOMING_OUT) {
    zoom = 1.0f - t;
  }
  // With 60 and 40 degrees, a quarter of the way through ZoomingIn gives 55, and a quarter through
  // ZoomingOut gives 45. A state matched by no branch above leaves the play view.
  camera->m_fieldOfView = m_playFieldOfView + (m_shopFieldOfView - m_playFieldOfView) * zoom;
}

}  // namespace app
