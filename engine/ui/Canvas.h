#pragma once
// Canvas: the root of a screen-space UI tree. Its own RectTransform always covers the reference
// size, 1080x1920 canvas units (portrait); the canvas is scaled to fit inside the screen
// (scale = min(screenW / 1080, screenH / 1920)) and centred, leaving bars on the long side.
// Canvas units have y up from the bottom-left corner; screen pixels have y down from the top-left.
// Higher sort orders draw on top (and take the pointer first). Hears nothing, raises nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;
class SceneObject;

class Canvas : public Component {
public:
  static constexpr float REFERENCE_WIDTH = 1080.0f;   // canvas units
  static constexpr float REFERENCE_HEIGHT = 1920.0f;  // canvas units

  // Screen size in pixels; the UISystem sets it on every canvas (default: the reference size).
  Vector2 ScreenSize() const { return m_screenSize; }
  void SetScreenSize(Vector2 screenSize);
  float ScaleFactor() const { return m_scaleFactor; }  // screen pixels per canvas unit

  // How the reference fits a screen: pixels per canvas unit, and the screen pixel of the canvas
  // area's top-left corner (the letterbox bar). The scale is 0 for a screen of no pixels.
  struct Fit {
    float scale = 1.0f;
    Vector2 offset;
  };
  static Fit FitTo(Vector2 screenSize);

  int SortOrder() const { return m_sortOrder; }
  void SetSortOrder(int sortOrder);

  Rect ScreenRect() const;  // the canvas area in screen pixels (inside the letterbox bars)
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  Vector2 ScreenToCanvas(Vector2 screenPoint) const;
  Rect CanvasToScreen(const Rect& canvasRect) const;  // canvas units (y up) to pixels (y down)
  // A screen rectangle carried on to the screen's edges past each edge of the canvas area it meets.
  Rect Bleed(const Rect& screenRect) const;

  // The canvas an object is drawn on: the nearest canvas on it or its parents, or nullptr.
  static Canvas* Of(const SceneObject& object);
  // Every canvas active in the scene, in draw order: ascending sort order, ties in scene-tree order
  // (pre-order from the roots). `out` is cleared first and reused (no allocation once warm).
  static void CollectInDrawOrder(const Scene& scene, std::vector<Canvas*>& out);

protected:
  void OnEnabled() override;
  void OnDisabled() override;

private:
  void UpdateScale();

  Vector2 m_screenSize{REFERENCE_WIDTH, REFERENCE_HEIGHT};
  float m_scaleFactor = 1.0f;
  Vector2 m_offset;  // screen pixels of the canvas's top-left corner (the letterbox bar)
  int m_sortOrder = 0;
};

}  // namespace engine
