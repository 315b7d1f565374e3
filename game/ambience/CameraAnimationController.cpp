/*
 * Turns the two customization events into animator triggers. Subscriptions follow the enabled
 * state, while the animator is looked up on the first frame and shared by both handlers.
 */
#include "game/ambience/CameraAnimationController.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTags.h"
#include "game/core/GeneralEvents.h"

namespace game {

void CameraAnimationController::OnEnabled() {
  GeneralEvents::OnCustomizationOpened.Subscribe<&CameraAnimationController::CameraZoomIn>(this);
  GeneralEvents::OnCustomizationClosed.Subscribe<&CameraAnimationController::CameraZoomOut>(this);
}

void CameraAnimationController::OnDisabled() {
  GeneralEvents::OnCustomizationOpened.Unsubscribe<&CameraAnimationController::CameraZoomIn>(this);
  GeneralEvents::OnCustomizationClosed.Unsubscribe<&CameraAnimationController::CameraZoomOut>(this);
}

void CameraAnimationController::OnFirstFrame() {
  m_cameraAnimator = GetObject().GetComponent<engine::Animator>();
  // A missing animator is reported here, where the object can be named; the handlers then test the
  // reference and do nothing.
  if (!m_cameraAnimator) engine::Log::Error("No animator component attached to the gameobject!", &GetObject());
}

void CameraAnimationController::CameraZoomIn() {
  // With no animator held, the request is dropped and not kept for later.
  if (m_cameraAnimator) m_cameraAnimator->SetTrigger(GameTags::ANIMATION_CAMERA_ZOOM_IN);
}

void CameraAnimationController::CameraZoomOut() {
  if (m_cameraAnimator) m_cameraAnimator->SetTrigger(GameTags::ANIMATION_CAMERA_ZOOM_OUT);
}

}  // namespace game
