/*
 * Fits the reference area into the screen, converts points and rectangles between the two spaces,
 * and lists a scene's canvases in draw order. SetScreenSize derives the scale and offset through
 * FitTo, and the conversions read those two stored values. Changes of sort order, enabling and
 * disabling are reported to the scene's UISystem when it has one.
 */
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

// For a 1080x2400 screen the scale is min(1, 1.25) = 1 and the offset (0, 240), half of the 480
// spare pixels.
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

// The division needs a scale above 0, which holds because SetScreenSize keeps both sides at 1
// pixel or more.
Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
  return {(screenPoint.x - m_offset.x) / m_scaleFactor, REFERENCE_HEIGHT - (screenPoint.y - m_offset.y) / m_scaleFactor};
}

Rect Canvas::CanvasToScreen(const Rect& canvasRect) const {
  // With y flipped, the rectangle's top edge, y + height in canvas units, becomes its smallest
  // screen y.
  const Vector2 topLeft = CanvasToScreen(Vector2{canvasRect.x, canvasRect.y + canvasRect.height});
  return {topLeft.x, topLeft.y, canvasRect.width * m_scaleFactor, canvasRect.height * m_scaleFactor};
}

Rect Canvas::Bleed(const Rect& screenRect) const {
  constexpr float MEETS = 0.5f;  // pixels: an edge within this of the area's edge lies on it
  const Rect area = ScreenRect();
  float x0 = screenRect.x, y0 = screenRect.y, x1 = screenRect.XMax(), y1 = screenRect.YMax();
  // On a 1080x2400 screen the area starts at y 240, so a rectangle from 240 to 340 grows to 0 to
  // 340. The min and max keep an edge that already lies past the screen where it is.
  if (x0 <= area.x + MEETS) x0 = std::min(x0, 0.0f);
  if (y0 <= area.y + MEETS) y0 = std::min(y0, 0.0f);
  if (x1 >= area.XMax() - MEETS) x1 = std::max(x1, m_screenSize.x);
  if (y1 >= area.YMax() - MEETS) y1 = std::max(y1, m_screenSize.y);
  return {x0, y0, x1 - x0, y1 - y0};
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
  // A disabled canvas does not end the walk, so enabled canvases below it are still found.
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
    // The strict comparison leaves equal orders in tree order; with >= ties would swap.
    for (; j > 0 && out[j - 1]->SortOrder() > moving->SortOrder(); --j) out[j] = out[j - 1];
    out[j] = moving;
  }
}

void Canvas::OnEnabled() {
  if (UISystem* ui = UISystem::Of(GetScene())) {
    // The size comes first, so that the scale is current when the UISystem hears of the canvas.
    SetScreenSize(ui->ScreenSize());
    ui->CanvasesChanged(*this);
  }
}

void Canvas::OnDisabled() {
  if (UISystem* ui = UISystem::Of(GetScene())) ui->CanvasesChanged(*this);
}

}  // namespace engine
