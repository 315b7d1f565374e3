#pragma once
// The camera's zoom on the customization shop: fires the camera animator's "ZoomIn" trigger when the
// shop opens and "ZoomOut" when it closes; the zoom itself is the camera's authored animation.
// Hears GeneralEvents.OnCustomizationOpened and OnCustomizationClosed.
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CameraAnimationController : public engine::Component {
public:
  void CameraZoomIn();
  void CameraZoomOut();

  engine::Ref<engine::Animator> m_cameraAnimator;  // on the same object, taken on the first frame

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
