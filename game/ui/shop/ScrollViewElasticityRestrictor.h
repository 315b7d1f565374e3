#pragma once
// Switches a vertical scroll view's scrolling off when its content is no taller than its viewport,
// and on when it is taller, so that short content does not bounce under a drag. Checks at the end of
// the frame in which it is enabled, once that frame's layout is computed. The observed scroll view is
// the ScrollRect on the same object, found on the first frame (or at the first check, when that comes
// sooner). Raises and hears no event. Without a rectangle or a scroll view it does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class ScrollViewElasticityRestrictor : public engine::Component {
public:
  void CheckAndRestrictElasticity();  // vertical scrolling on only when the content is taller

  const engine::ScrollRect* ObservedScrollRect() const { return m_observedScrollRect.Get(); }

  // Authored.
  engine::Ref<engine::RectTransform> m_contentTransform;
  engine::Ref<engine::RectTransform> m_viewportTransform;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override { FindScrollRect(); }

private:
  engine::Routine OnEnableCheckRoutine();  // waits for the end of the frame, then checks
  void FindScrollRect();

  engine::Ref<engine::ScrollRect> m_observedScrollRect;
  engine::RoutineHandle m_checkRoutine;
};

}  // namespace game
