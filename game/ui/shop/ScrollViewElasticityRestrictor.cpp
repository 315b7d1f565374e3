/*
 * Enabling schedules a check for the end of the frame, which looks up the scroll view if needed
 * and sets its vertical flag from the two heights.
 */
#include "game/ui/shop/ScrollViewElasticityRestrictor.h"

#include "engine/scene/SceneObject.h"

namespace game {

void ScrollViewElasticityRestrictor::OnEnabled() {
  // Drops a check still pending from an earlier enable, so only the newest one runs.
  StopRoutine(m_checkRoutine);
  m_checkRoutine = StartRoutine(OnEnableCheckRoutine());
}

engine::Routine ScrollViewElasticityRestrictor::OnEnableCheckRoutine() {
  co_await engine::WaitForEndOfFrame{};
  CheckAndRestrictElasticity();
}

void ScrollViewElasticityRestrictor::FindScrollRect() {
  m_observedScrollRect = GetObject().GetComponent<engine::ScrollRect>();
}

void ScrollViewElasticityRestrictor::CheckAndRestrictElasticity() {
  // Enabled after this frame's first-frame calls, the check may come before OnFirstFrame.
  if (!m_observedScrollRect) FindScrollRect();
  if (!m_observedScrollRect || !m_contentTransform || !m_viewportTransform) return;
  m_observedScrollRect->m_vertical = m_contentTransform->Height() > m_viewportTransform->Height();
}

}  // namespace game
