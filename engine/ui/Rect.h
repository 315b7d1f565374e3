#pragma once
// A rectangle {x, y, width, height}. In screen pixels (RectTransform::ScreenRect, Canvas::ScreenRect)
// x, y is the top-left corner with y down; in canvas units (RectTransform::Rect) it is the
// bottom-left corner with y up. Contains counts the left and near edges in, the far edges out.
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(const Vector2& point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
