/*
 * Decides when a group's children must be placed again and leaves the placing itself to the
 * derived class. Changes set a dirty flag, shared with the size fitter on the same object, and
 * ApplyLayout clears it and records the size it worked with, which NeedsLayout compares later.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutGroup::SetPadding(const Padding& padding) {
  if (padding == m_padding) return;
  m_padding = padding;
  SetLayoutDirty();
}

void LayoutGroup::SetChildAlignment(ChildAlignment alignment) {
  if (alignment == m_childAlignment) return;
  m_childAlignment = alignment;
  SetLayoutDirty();
}

void LayoutGroup::SetLayoutDirty() {
  if (m_applying) return;  // the group's own placing of its children
  m_dirty = true;
  // The preferred size may have changed with it.
  if (ContentSizeFitter* fitter = GetObject().GetComponent<ContentSizeFitter>()) fitter->SetFitDirty();
}

bool LayoutGroup::NeedsLayout() const {
  if (m_dirty) return true;
  const RectTransform* own = GetObject().GetComponent<RectTransform>();
  // Catches a resize that marked nothing, such as a stretched group whose parent grew.
  return own && (own->Width() != m_laidOutWidth || own->Height() != m_laidOutHeight);
}

void LayoutGroup::ApplyLayout() {
  RectTransform* own = GetObject().GetComponent<RectTransform>();
  m_dirty = false;
  if (!own) return;
  m_applying = true;
  PlaceChildren(*own);
  m_applying = false;
  m_laidOutWidth = own->Width();
  m_laidOutHeight = own->Height();
  ++m_layoutCount;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 inset, Vector2 size) {
  child.SetAnchorMin({0.0f, 1.0f});
  child.SetAnchorMax({0.0f, 1.0f});
  child.SetSizeDelta(size);
  const Vector2 pivot = child.Pivot();
  // Anchored positions refer to the pivot with y up: inset (10, 20), size 100x50 and a central
  // pivot give (60, -45).
  child.SetAnchoredPosition({inset.x + pivot.x * size.x, -(inset.y + (1.0f - pivot.y) * size.y)});
}

Vector2 LayoutGroup::AlignmentFactors() const {
  const int index = static_cast<int>(m_childAlignment);
  // Relies on the enum's order, three per row: MIDDLE_RIGHT is 5, so 5 % 3 = 2 gives x 1.0 and 5 /
  // 3 = 1 gives y 0.5.
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::OnEnabled() {
  m_dirty = true;
  if (UISystem* ui = UISystem::Of(GetScene())) ui->AddLayoutGroup(*this);
}

void LayoutGroup::OnDisabled() {
  if (UISystem* ui = UISystem::Of(GetScene())) ui->RemoveLayoutGroup(*this);
}

}  // namespace engine
