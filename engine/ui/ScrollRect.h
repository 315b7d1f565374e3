#pragma once
// ScrollRect: a scroll view. Dragging inside it moves m_content within m_viewport (vertically while
// m_vertical, horizontally while m_horizontal); with the elastic movement type the content can be
// pulled past its bounds with growing resistance and, once released, springs back over about
// m_elasticity seconds of real time (so it works while the game is frozen). Content shorter than the
// viewport rests where its pivot puts it (pivot y 1: at the top, 0.5: centred). Content released
// within its bounds stays where it was left (no inertia). A drag - a press that moves
// UISystem::DRAG_THRESHOLD pixels - that starts on a button inside takes the pointer from the button:
// no click, even while m_vertical is off and nothing moves. Hears nothing, raises nothing.
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectTransform;

class ScrollRect : public PointerHandler {
public:
  enum class MovementType {
    UNRESTRICTED,  // the content goes wherever it is dragged
    ELASTIC,       // it can be pulled past its bounds and springs back
    CLAMPED,       // it stops at its bounds
  };

  // Authored values, read when used (switching m_vertical at run time takes effect at once).
  Ref<RectTransform> m_content;
  Ref<RectTransform> m_viewport;  // empty: the scroll view's own rectangle
  bool m_vertical = true;
  bool m_horizontal = false;
  MovementType m_movementType = MovementType::ELASTIC;
  float m_elasticity = 0.1f;  // seconds of real time the spring-back takes (its smoothing time)

  // 0 when the content's bottom edge is at the viewport's, 1 when its top edge is at the viewport's.
  // Content that does not overflow gives 1 above its rest and 0 at or below it.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  bool IsDragging() const { return m_dragging; }
  Vector2 Velocity() const { return m_velocity; }  // canvas units per second of the spring-back

  // Pointer drag, called by the UISystem (or a test) with screen pixels.
  void BeginDrag(Vector2 screenPoint);
  void Drag(Vector2 screenPoint);
  void EndDrag();

  Role PointerRole() const override { return Role::DRAG_PAST_THRESHOLD; }
  void PointerBeginDrag(Vector2 screenPoint) override { BeginDrag(screenPoint); }
  void PointerDrag(Vector2 screenPoint) override { Drag(screenPoint); }
  void PointerEndDrag() override { EndDrag(); }

protected:
  void OnDisabled() override;
  void OnFrame() override;  // the spring-back

private:
  RectTransform* Viewport() const;
  // How far (canvas units) the content must move to be back within its bounds, for a content
  // displaced by `delta` from where it is now.
  Vector2 BoundsOffset(Vector2 delta) const;

  bool m_dragging = false;
  Vector2 m_dragStartPointer;  // canvas units
  Vector2 m_dragStartContent;  // anchored position at the start of the drag
  Vector2 m_velocity;
};

}  // namespace engine
