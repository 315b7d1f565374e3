/*
 * Enabling or AdaptPivot schedules one check for the end of the frame, which compares the two
 * heights and moves the content's anchors and pivot to match.
 */
#include "game/ui/shop/ScrollViewDynamicContentPivot.h"

#include "engine/math/Vector2.h"

namespace game {

void ScrollViewDynamicContentPivot::AdaptPivot() {
  StopRoutine(m_adaptRoutine);
  m_adaptRoutine = StartRoutine(AdaptRoutine());
}

engine::Routine ScrollViewDynamicContentPivot::AdaptRoutine() {
  co_await engine::WaitForEndOfFrame{};
  CheckAndAdaptPivot();
}

void ScrollViewDynamicContentPivot::CheckAndAdaptPivot() {
  if (!m_contentTransform || !m_viewportTransform) return;
  engine::RectTransform& content = *m_contentTransform;
  // Content 900 high in a 600 viewport gives the top value; 400, or exactly 600, gives the middle.
  const float y = content.Height() > m_viewportTransform->Height() ? PIVOT_TOP_VALUE : PIVOT_MIDDLE_VALUE;
  content.SetAnchorMax(engine::Vector2{content.AnchorMax().x, y});
  content.SetAnchorMin(engine::Vector2{content.AnchorMin().x, y});
  content.SetPivot(engine::Vector2{content.Pivot().x, y});
}

}  // namespace game
