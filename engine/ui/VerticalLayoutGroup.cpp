/*
 * Measures and places a column of child rectangles. The setters mark the layout dirty only when a
 * value really changes. PlaceChildren takes the stack's height from PreferredHeight, so measuring
 * and placing share one sum, then walks the active children with a running y.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

void VerticalLayoutGroup::SetSpacing(float spacing) {
  if (spacing == m_spacing) return;
  m_spacing = spacing;
  SetLayoutDirty();
}

void VerticalLayoutGroup::SetChildControlWidth(bool control) {
  if (control == m_childControlWidth) return;
  m_childControlWidth = control;
  SetLayoutDirty();
}

float VerticalLayoutGroup::PreferredWidth() const {
  float widest = 0.0f;
  ForEachActiveChild([&widest](const RectTransform& child) { widest = std::max(widest, child.Width()); });
  return GetPadding().left + widest + GetPadding().right;
}

float VerticalLayoutGroup::PreferredHeight() const {
  float heights = 0.0f;
  int count = 0;
  ForEachActiveChild([&](const RectTransform& child) {
    heights += child.Height();
    ++count;
  });
  // Gaps lie only between children: three children with spacing 10 add 20, while one child or none
  // adds nothing.
  const float spacing = count > 1 ? m_spacing * static_cast<float>(count - 1) : 0.0f;
  return GetPadding().top + heights + spacing + GetPadding().bottom;
}

void VerticalLayoutGroup::PlaceChildren(RectTransform& own) {
  const Padding& padding = GetPadding();
  const Vector2 alignment = AlignmentFactors();
  const float innerWidth = own.Width() - padding.left - padding.right;
  const float stackHeight = PreferredHeight() - padding.top - padding.bottom;
  const float innerHeight = own.Height() - padding.top - padding.bottom;
  // Alignment shares out the free height: top padding 10, inner height 200, stack 120 and factor
  // 0.5 start at 10 + 80 * 0.5 = 50.
  float y = padding.top + (innerHeight - stackHeight) * alignment.y;
  ForEachActiveChild([&](RectTransform& child) {
    const float width = m_childControlWidth ? innerWidth : child.Width();
    const float height = child.Height();
    // With controlled width the free width is 0, so alignment no longer moves x.
    const float x = padding.left + (innerWidth - width) * alignment.x;
    PlaceChild(child, {x, y}, {width, height});
    y += height + m_spacing;
  });
}

}  // namespace engine
