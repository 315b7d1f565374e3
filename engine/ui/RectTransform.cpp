#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// Stamps tell one resolution from any other, across every RectTransform of the process.
std::uint64_t g_lastStamp = 0;

constexpr Rect REFERENCE_RECT{0.0f, 0.0f, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
}  // namespace

void RectTransform::SetAnchorMin(Vector2 anchorMin) {
  if (anchorMin == m_anchorMin) return;
  m_anchorMin = anchorMin;
  Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 anchorMax) {
  if (anchorMax == m_anchorMax) return;
  m_anchorMax = anchorMax;
  Changed(true);
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (pivot == m_pivot) return;
  m_pivot = pivot;
  Changed(true);  // a layout group places children by their pivot
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (position == m_anchoredPosition) return;
  m_anchoredPosition = position;
  Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  if (sizeDelta == m_sizeDelta) return;
  m_sizeDelta = sizeDelta;
  Changed(true);
}

void RectTransform::Apply(const RectLayout& layout) {
  SetAnchorMin(layout.anchorMin);
  SetAnchorMax(layout.anchorMax);
  SetPivot(layout.pivot);
  SetAnchoredPosition(layout.anchoredPosition);
  SetSizeDelta(layout.sizeDelta);
}

void RectTransform::SetWidth(float width) {
  const RectTransform* parent = ParentRect();
  const float parentWidth = parent ? parent->Width() : REFERENCE_RECT.width;
  SetSizeDelta({width - parentWidth * (m_anchorMax.x - m_anchorMin.x), m_sizeDelta.y});
}

void RectTransform::SetHeight(float height) {
  const RectTransform* parent = ParentRect();
  const float parentHeight = parent ? parent->Height() : REFERENCE_RECT.height;
  SetSizeDelta({m_sizeDelta.x, height - parentHeight * (m_anchorMax.y - m_anchorMin.y)});
}

void RectTransform::Changed(bool sizeChanged) {
  // The subtree needs no marking: a child is current only while its parent's stamp is the one it
  // was computed from, and this object's next resolution gives it a new stamp.
  m_dirty = true;
  if (sizeChanged) TellParentLayout();
}

void RectTransform::TellParentLayout() const {
  const SceneObject* parent = GetObject().Parent();
  if (!parent) return;
  if (LayoutGroup* group = parent->GetComponent<LayoutGroup>()) group->SetLayoutDirty();
  if (ContentSizeFitter* fitter = parent->GetComponent<ContentSizeFitter>()) fitter->SetFitDirty();
}

void RectTransform::OnEnabled() { TellParentLayout(); }

void RectTransform::OnDisabled() { TellParentLayout(); }

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parentObject = GetObject().Parent();
  // A new parent, or the parent's RectTransform destroyed on its own: look it up again.
  if (!m_parentKnown || m_resolvedParentObject.Raw() != parentObject ||
      (m_parentRect.Raw() != nullptr && !m_parentRect)) {
    m_resolvedParentObject = parentObject;
    m_parentRect = parentObject ? parentObject->GetComponent<RectTransform>() : nullptr;
    m_parentKnown = true;
    m_dirty = true;
  }
  return m_parentRect.Get();
}

void RectTransform::EnsureResolved() const {
  const RectTransform* parent = ParentRect();
  std::uint64_t parentStamp = 0;
  if (parent) {
    parent->EnsureResolved();
    parentStamp = parent->m_stamp;
  }
  if (m_dirty || parentStamp != m_parentStamp) Recompute(parent, parentStamp);
}

void RectTransform::Recompute(const RectTransform* parent, std::uint64_t parentStamp) const {
  if (Canvas* ownCanvas = GetObject().GetComponent<Canvas>()) {
    m_rect = REFERENCE_RECT;
    m_canvas = ownCanvas;
  } else {
    const engine::Rect area = parent ? parent->m_rect : REFERENCE_RECT;
    m_canvas = parent ? parent->m_canvas : Ref<Canvas>();
    const float minX = area.x + m_anchorMin.x * area.width;
    const float maxX = area.x + m_anchorMax.x * area.width;
    const float minY = area.y + m_anchorMin.y * area.height;
    const float maxY = area.y + m_anchorMax.y * area.height;
    const float width = maxX - minX + m_sizeDelta.x;
    const float height = maxY - minY + m_sizeDelta.y;
    // The anchored position is the pivot's, from the point of the anchors' span the pivot names.
    const float pivotX = minX + (maxX - minX) * m_pivot.x + m_anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * m_pivot.y + m_anchoredPosition.y;
    m_rect = {pivotX - m_pivot.x * width, pivotY - m_pivot.y * height, width, height};
  }
  m_dirty = false;
  m_parentStamp = parentStamp;
  m_stamp = ++g_lastStamp;
  ++m_resolutionCount;
}

engine::Rect RectTransform::Rect() const {
  EnsureResolved();
  return m_rect;
}

engine::Rect RectTransform::ScreenRect() const {
  EnsureResolved();
  if (const Canvas* canvas = m_canvas.Get()) return canvas->CanvasToScreen(m_rect);
  // Under no canvas: the reference area at one pixel per unit.
  return {m_rect.x, REFERENCE_RECT.height - m_rect.YMax(), m_rect.width, m_rect.height};
}

bool RectTransform::Contains(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

Canvas* RectTransform::GetCanvas() const {
  EnsureResolved();
  return m_canvas.Get();
}

}  // namespace engine
