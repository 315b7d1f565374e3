#pragma once
// Keeps a vertical scroll view's content well placed whatever its height: content shorter than the
// viewport (or exactly as tall) is centred vertically, taller content is pinned to the top edge and
// scrolls down from there. Checks at the end of the frame in which it is enabled, and after
// AdaptPivot, so that the layout of that frame has been computed. Raises and hears no event.
// Without either rectangle it does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ScrollViewDynamicContentPivot : public engine::Component {
public:
  static constexpr float PIVOT_MIDDLE_VALUE = 0.5f;  // y of anchors and pivot for short content
  static constexpr float PIVOT_TOP_VALUE = 1.0f;     // y of anchors and pivot for tall content (y up: the top)

  void AdaptPivot();  // for callers that changed the content: checks again at the end of this frame
  // Sets the y of the content's anchor max, anchor min and pivot (each x kept): top when the content
  // is taller than the viewport, middle otherwise.
  void CheckAndAdaptPivot();

  // Authored.
  engine::Ref<engine::RectTransform> m_contentTransform;
  engine::Ref<engine::RectTransform> m_viewportTransform;  // the visible area

protected:
  void OnEnabled() override { AdaptPivot(); }

private:
  engine::Routine AdaptRoutine();  // waits for the end of the frame, then CheckAndAdaptPivot

  engine::RoutineHandle m_adaptRoutine;  // the pending check; a newer request replaces it
};

}  // namespace game
