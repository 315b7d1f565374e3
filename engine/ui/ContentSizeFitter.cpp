/*
 * Turns a layout group's preferred size into the size of the rectangle beside it. Setters and
 * enabling only mark the fitter dirty; the work waits for Fit, and the UISystem knows the fitter
 * only while it is enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (mode == m_horizontalFit) return;
  m_horizontalFit = mode;
  m_dirty = true;
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (mode == m_verticalFit) return;
  m_verticalFit = mode;
  m_dirty = true;
}

void ContentSizeFitter::Fit() {
  // Cleared even when the group or rectangle is missing, so the fitter then rests until something
  // marks it dirty again.
  m_dirty = false;
  ++m_fitCount;
  RectTransform* own = GetObject().GetComponent<RectTransform>();
  const LayoutGroup* group = GetObject().GetComponent<LayoutGroup>();
  if (!own || !group) return;  // nothing to take a preferred size from
  if (m_horizontalFit == FitMode::PREFERRED_SIZE) own->SetWidth(group->PreferredWidth());
  if (m_verticalFit == FitMode::PREFERRED_SIZE) own->SetHeight(group->PreferredHeight());
}

void ContentSizeFitter::OnEnabled() {
  m_dirty = true;
  if (UISystem* ui = UISystem::Of(GetScene())) ui->AddSizeFitter(*this);
}

void ContentSizeFitter::OnDisabled() {
  if (UISystem* ui = UISystem::Of(GetScene())) ui->RemoveSizeFitter(*this);
}

}  // namespace engine
