/*
 * Turns the two customization shop events into animator triggers; both handlers share one animator
 * reference, which is looked up on the first frame.
 */
#include "game/ambience/CameraAnimationController.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTags.h"
#include "game/core/GeneralEvents.h"

namespace game {

void CameraAnimationController::OnEnabled() {
  Listen<&CameraAnimationController::CameraZoomIn>(GeneralEvents::OnCustomizationOpened);
  Listen<&CameraAnimationController::CameraZoomOut>(GeneralEvents::OnCustomizationClosed);
}

void CameraAnimationController::OnFirstFrame() {
  m_cameraAnimator = GetObject().GetComponent<engine::Animator>();
  if (!m_cameraAnimator) engine::Log::Error("No animator component attached to the gameobject!", &GetObject());
}

void CameraAnimationController::CameraZoomIn() {
  // An event that finds no animator, because the object has none or the first frame has not come
  // yet, is dropped and not replayed later.
  if (m_cameraAnimator) m_cameraAnimator->SetTrigger(GameTags::ANIMATION_CAMERA_ZOOM_IN);
}

void CameraAnimationController::CameraZoomOut() {
  if (m_cameraAnimator) m_cameraAnimator->SetTrigger(GameTags::ANIMATION_CAMERA_ZOOM_OUT);
}

}  // namespace game
