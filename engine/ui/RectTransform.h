#pragma once
// RectTransform: the rectangle of a UI object, made of anchors and a pivot (fractions of the parent
// rectangle, (0,0) its bottom-left corner, (1,1) its top-right corner: anchor y = 1 is the top edge),
// the anchored position (where the pivot sits, from the anchors' reference point) and the size delta
// (size beyond the anchors' span), all in canvas units. Every UI object has one.
// The rectangle is resolved lazily and only after a change: a setter marks it, and through it its
// whole subtree, out of date; reading a rectangle then resolves what is out of date from the canvas
// down. ResolutionCount() counts the resolutions (tests check that nothing resolves per frame).
// Size and activity changes tell the layout group or size fitter of the parent to lay out again.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
  Vector2 AnchorMin() const { return m_anchorMin; }
  Vector2 AnchorMax() const { return m_anchorMax; }
  Vector2 Pivot() const { return m_pivot; }
  Vector2 AnchoredPosition() const { return m_anchoredPosition; }
  Vector2 SizeDelta() const { return m_sizeDelta; }
  void SetAnchorMin(Vector2 anchorMin);
  void SetAnchorMax(Vector2 anchorMax);
  void SetPivot(Vector2 pivot);
  void SetAnchoredPosition(Vector2 position);
  void SetSizeDelta(Vector2 sizeDelta);
  void Apply(const RectLayout& layout);  // all five at once
  // Sets the size delta so that the resolved width / height becomes `size` with the current anchors.
  void SetWidth(float width);
  void SetHeight(float height);

  // The resolved rectangle in canvas space: canvas units, x right and y up from the canvas's
  // bottom-left corner (not local to the parent). A canvas's own rectangle is {0, 0, 1080, 1920};
  // an object under no canvas resolves against that same reference rectangle.
  engine::Rect Rect() const;
  float Width() const { return Rect().width; }
  float Height() const { return Rect().height; }
  // The rectangle in screen pixels, top-left origin, y down, through its canvas.
  engine::Rect ScreenRect() const;
  bool Contains(Vector2 screenPoint) const;  // the screen point lies inside ScreenRect()

  Canvas* GetCanvas() const;  // the canvas it is drawn on, or nullptr
  RectTransform* ParentRect() const;  // the RectTransform of the parent object, or nullptr

  std::uint64_t ResolutionCount() const { return m_resolutionCount; }  // times it was recomputed

protected:
  void OnEnabled() override;
  void OnDisabled() override;

private:
  void Changed(bool sizeChanged);
  void TellParentLayout() const;
  void EnsureResolved() const;
  void Recompute(const RectTransform* parent, std::uint64_t parentStamp) const;

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_anchoredPosition;
  Vector2 m_sizeDelta{100.0f, 100.0f};

  // Resolution cache. A rectangle is current when its own values have not changed and its parent's
  // rectangle is the one (same object, same stamp) it was computed from.
  mutable engine::Rect m_rect;
  mutable bool m_dirty = true;
  mutable std::uint64_t m_stamp = 0;  // unique per resolution, across every RectTransform
  mutable std::uint64_t m_parentStamp = 0;
  mutable bool m_parentKnown = false;  // m_parentRect was looked up for m_resolvedParentObject
  mutable Ref<SceneObject> m_resolvedParentObject;
  mutable Ref<RectTransform> m_parentRect;
  mutable Ref<Canvas> m_canvas;
  mutable std::uint64_t m_resolutionCount = 0;
};

}  // namespace engine
