#pragma once
// The camera's authored zoom animation: its field of view follows the animator's state, from the
// play view to the shop view while "ZoomingIn" plays, held in "In", back while "ZoomingOut" plays,
// held in "Out". The state machine is made by FillController. Raises and hears nothing.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace app {

class CameraZoom : public engine::Component {
public:
  // Out --ZoomIn--> ZoomingIn (zoomSeconds) --> In --ZoomOut--> ZoomingOut (zoomSeconds) --> Out;
  // a trigger during a zoom turns it round.
  static void FillController(engine::AnimatorController& controller, float zoomSeconds);

  engine::Ref<engine::Camera> m_camera;
  engine::Ref<engine::Animator> m_animator;
  float m_playFieldOfView = 60.0f;  // degrees
  float m_shopFieldOfView = 40.0f;  // degrees

protected:
  void OnFrame() override;
};

}  // namespace app
