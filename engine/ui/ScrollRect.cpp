/*
 * Scrolls by moving the content's anchored position and measures each move against the viewport.
 * BeginDrag records where the pointer and the content were, Drag places the content relative to
 * that record, and EndDrag hands control to OnFrame, which brings back content left out of bounds.
 * Drag and OnFrame share BoundsOffset as their one measure of being out of bounds, so limits,
 * resistance and spring-back agree on where the edges are.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Smaller gaps count as none, so float rounding does not keep the spring-back running.
constexpr float BOUNDS_TOLERANCE = 0.001f;  // canvas units
constexpr float SETTLED_DISTANCE = 0.01f;   // canvas units: closer than this to its bounds, it snaps

// Resistance past the bounds: the content follows less and less the further it is pulled, never
// more than one view size.
float RubberDelta(float overStretching, float viewSize) {
  // An empty view would mean a division by zero below. For a view of 1000, a pull of 100 gives (1
  // - 1 / 1.055) * 1000, about 52, and a pull of 1000 about 355.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
  }
  return result;
}

// The content's extent for the bounds: content smaller than the view counts as view-sized, placed
// by its pivot, so short content rests where its pivot puts it.
struct Bounds {
  float min = 0.0f;
  float size = 0.0f;
};
Bounds ContentBounds(float contentMin, float contentSize, float viewSize, float pivot) {
  if (contentSize >= viewSize) return {contentMin, contentSize};
  // For a view of 1000 and content of 400 the excess is 600. Pivot 1 puts all of it below the
  // content, 0.5 puts 300 on each side, and 0 puts it all above.
  const float excess = viewSize - contentSize;
  return {contentMin - excess * pivot, viewSize};
}

Vector2 PointerInCanvas(const RectTransform& content, Vector2 screenPoint) {
  if (const Canvas* canvas = content.GetCanvas()) return canvas->ScreenToCanvas(screenPoint);
  // Without a canvas one pixel counts as one unit, and y is flipped to point up.
  return {screenPoint.x, Canvas::REFERENCE_HEIGHT - screenPoint.y};
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = m_viewport.Get()) return viewport;
  return GetObject().GetComponent<RectTransform>();
}

// Taking delta as a parameter lets Drag test a position before applying it. An axis that is
// switched off reports 0, so it is neither limited nor sprung back.
Vector2 ScrollRect::BoundsOffset(Vector2 delta) const {
  const RectTransform* content = m_content.Get();
  const RectTransform* viewport = Viewport();
  if (!content || !viewport) return {};
  const Rect view = viewport->Rect();
  const Rect area = content->Rect();
  const Vector2 pivot = content->Pivot();
  Vector2 offset;
  if (m_horizontal) {
    const Bounds x = ContentBounds(area.x + delta.x, area.width, view.width, pivot.x);
    const float minOffset = view.x - x.min;
    const float maxOffset = view.XMax() - (x.min + x.size);
    if (minOffset < -BOUNDS_TOLERANCE) {
      offset.x = minOffset;
    } else if (maxOffset > BOUNDS_TOLERANCE) {
      offset.x = maxOffset;
    }
  }
  if (m_vertical) {
    const Bounds y = ContentBounds(area.y + delta.y, area.height, view.height, pivot.y);
    // With a view from 0 to 1000 and content 1500 high, a bottom at -600 puts the top at 900 and
    // the offset is +100; a bottom at 50 gives -50. ContentBounds never returns less than the view
    // size, so both edges cannot be inside the view at once.
    const float minOffset = view.y - y.min;
    const float maxOffset = view.YMax() - (y.min + y.size);
    if (maxOffset > BOUNDS_TOLERANCE) {
      offset.y = maxOffset;  // the top edge hangs below the view's: up
    } else if (minOffset < -BOUNDS_TOLERANCE) {
      offset.y = minOffset;  // the bottom edge floats above the view's: down
    }
  }
  return offset;
}

float ScrollRect::VerticalNormalizedPosition() const {
  const RectTransform* content = m_content.Get();
  const RectTransform* viewport = Viewport();
  if (!content || !viewport) return 0.0f;
  const Rect view = viewport->Rect();
  const Rect area = content->Rect();
  const Bounds y = ContentBounds(area.y, area.height, view.height, content->Pivot().y);
  if (y.size <= view.height) return view.y > y.min ? 1.0f : 0.0f;
  // Not clamped: content pulled past its bounds reads below 0 or above 1. For a view from 0 to
  // 1000 and content 1500 high with its bottom at -250, this is 250 / 500 = 0.5.
  return (view.y - y.min) / (y.size - view.height);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  RectTransform* content = m_content.Get();
  const RectTransform* viewport = Viewport();
  // NaN is refused here because std::clamp would let it through into the anchored position.
  if (!content || !viewport || std::isnan(position)) return;
  const Rect view = viewport->Rect();
  const Rect area = content->Rect();
  const Bounds y = ContentBounds(area.y, area.height, view.height, content->Pivot().y);
  const float hidden = y.size - view.height;
  const float wantedMin = view.y - std::clamp(position, 0.0f, 1.0f) * hidden;
  Vector2 anchored = content->AnchoredPosition();
  // Shifts by the difference between wanted and present bottom edge, so anchors and pivot need not
  // be known. Content that does not overflow has nothing hidden, and every position then moves it
  // to its rest.
  anchored.y += wantedMin - y.min;
  content->SetAnchoredPosition(anchored);
  m_velocity = {};
}

void ScrollRect::BeginDrag(Vector2 screenPoint) {
  const RectTransform* content = m_content.Get();
  if (!content) return;
  m_dragging = true;
  m_velocity = {};
  m_dragStartPointer = PointerInCanvas(*content, screenPoint);
  m_dragStartContent = content->AnchoredPosition();
}

void ScrollRect::Drag(Vector2 screenPoint) {
  RectTransform* content = m_content.Get();
  if (!m_dragging || !content) return;
  // Measured from the start of the drag and not from the previous event, so resistance applied
  // earlier does not pile up.
  Vector2 delta = PointerInCanvas(*content, screenPoint) - m_dragStartPointer;
  if (!m_horizontal) delta.x = 0.0f;
  if (!m_vertical) delta.y = 0.0f;
  Vector2 position = m_dragStartContent + delta;
  if (m_movementType != MovementType::UNRESTRICTED) {
    // BoundsOffset works from where the content is now, so the wanted position is passed as a
    // displacement from the current one.
    const Vector2 offset = BoundsOffset(position - content->AnchoredPosition());
    // This puts the content exactly on its bounds; the elastic case then gives back a part of the
    // pull. Pulled 100 past a view of 1000, it ends about 52 past.
    position = position + offset;
    if (m_movementType == MovementType::ELASTIC) {
      const Rect view = Viewport()->Rect();
      if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
      if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
  }
  content->SetAnchoredPosition(position);
}

void ScrollRect::EndDrag() { m_dragging = false; }

// After this, Drag does nothing until a new BeginDrag.
void ScrollRect::OnDisabled() {
  m_dragging = false;
  m_velocity = {};
}

void ScrollRect::OnFrame() {
  RectTransform* content = m_content.Get();
  if (m_dragging || !content || m_movementType == MovementType::UNRESTRICTED) return;
  const Vector2 offset = BoundsOffset({});
  if (offset == Vector2{}) {
    m_velocity = {};
    return;
  }
  Vector2 position = content->AnchoredPosition();
  // Snapping also covers content that a layout change has left out of bounds.
  if (m_movementType == MovementType::CLAMPED || m_elasticity <= 0.0f) {
    content->SetAnchoredPosition(position + offset);
    m_velocity = {};
    return;
  }
  // Real time: the spring-back runs while the game is frozen (time scale 0).
  const float step = GetTime().UnscaledDeltaTime();
  const auto spring = [&](float& value, float axisOffset, float& velocity) {
    if (axisOffset == 0.0f) {
      velocity = 0.0f;
      return;
    }
    // The target is worked out anew each frame, so the spring follows a content or viewport that
    // changes size meanwhile.
    const float target = value + axisOffset;
    value = SmoothDamp(value, target, velocity, m_elasticity, step);
    if (std::fabs(target - value) < SETTLED_DISTANCE) {
      value = target;
      velocity = 0.0f;
    }
  };
  spring(position.x, offset.x, m_velocity.x);
  spring(position.y, offset.y, m_velocity.y);
  content->SetAnchoredPosition(position);
}

}  // namespace engine
