#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::SetScreenSize(Vector2 screenSize) {
  // A window minimised to nothing must not turn the scale into a division by zero.
  m_screenSize = {std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)};
  UpdateScale();
}

Canvas::Fit Canvas::FitTo(Vector2 screenSize) {
  const float scale = std::max(std::min(screenSize.x / REFERENCE_WIDTH, screenSize.y / REFERENCE_HEIGHT), 0.0f);
  return {scale, {(screenSize.x - REFERENCE_WIDTH * scale) * 0.5f, (screenSize.y - REFERENCE_HEIGHT * scale) * 0.5f}};
}

void Canvas::UpdateScale() {
  const Fit fit = FitTo(m_screenSize);
  m_scaleFactor = fit.scale;
  m_offset = fit.offset;
}

void Canvas::SetSortOrder(int sortOrder) {
  if (sortOrder == m_sortOrder) return;
  m_sortOrder = sortOrder;
  if (UISystem* ui = UISystem::Of(GetScene())) ui->CanvasesChanged(*this);
}

Rect Canvas::ScreenRect() const {
  return {m_offset.x, m_offset.y, REFERENCE_WIDTH * m_scaleFactor, REFERENCE_HEIGHT * m_scaleFactor};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
  return {m_offset.x + canvasPoint.x * m_scaleFactor, m_offset.y + (REFERENCE_HEIGHT - canvasPoint.y) * m_scaleFactor};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
  return {(screenPoint.x - m_offset.x) / m_scaleFactor, REFERENCE_HEIGHT - (screenPoint.y - m_offset.y) / m_scaleFactor};
}

Rect Canvas::CanvasToScreen(const Rect& canvasRect) const {
  const Vector2 topLeft = CanvasToScreen(Vector2{canvasRect.x, canvasRect.y + canvasRect.height});
  return {topLeft.x, topLeft.y, canvasRect.width * m_scaleFactor, canvasRect.height * m_scaleFactor};
}

Canvas* Canvas::Of(const SceneObject& object) {
  for (const SceneObject* current = &object; current; current = current->Parent()) {
    if (Canvas* canvas = current->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

namespace {
// Pre-order; a canvas's subtree belongs to it, nested canvases included.
void CollectCanvases(const SceneObject& object, std::vector<Canvas*>& out) {
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
    out.push_back(canvas);
    return;
  }
  for (const SceneObject* child : object.Children()) CollectCanvases(*child, out);
}
}  // namespace

void Canvas::CollectInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (const SceneObject* root : scene.Roots()) CollectCanvases(*root, out);
  // Insertion sort: stable, allocates nothing, and there are only a few canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* moving = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->SortOrder() > moving->SortOrder(); --j) out[j] = out[j - 1];
    out[j] = moving;
  }
}

void Canvas::OnEnabled() {
  if (UISystem* ui = UISystem::Of(GetScene())) {
    SetScreenSize(ui->ScreenSize());
    ui->CanvasesChanged(*this);
  }
}

void Canvas::OnDisabled() {
  if (UISystem* ui = UISystem::Of(GetScene())) ui->CanvasesChanged(*this);
}

}  // namespace engine
