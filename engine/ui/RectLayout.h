#pragma once
// RectLayout: the five authored values of a RectTransform in one record, so that UI built from code
// reads as one line per widget (UIBuilder, RectTransform::Apply). Fractions of the parent rectangle
// with (0,0) its bottom-left corner and (1,1) its top-right corner; positions and sizes in canvas units.
#include "engine/math/Vector2.h"

namespace engine {

struct RectLayout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;  // the pivot, from the anchors' reference point
  Vector2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span (the size itself for point anchors)

  // Fills the parent, inset by `inset` canvas units on every side.
  static constexpr RectLayout Stretch(float inset = 0.0f) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-2.0f * inset, -2.0f * inset}};
  }
  // A fixed size pinned at one point of the parent: the anchor is also the pivot, so (0.5, 1) with
  // position (0, -40) puts the rectangle's top edge 40 units under the parent's top edge.
  static constexpr RectLayout At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
  }
  // A fixed size centred at `position` from the parent's centre.
  static constexpr RectLayout Centered(Vector2 size, Vector2 position = {}) {
    return At({0.5f, 0.5f}, position, size);
  }
  // Full width of the parent, `height` tall, pinned to its top edge (a list's content, a bar).
  static constexpr RectLayout TopStretch(float height, float y = 0.0f) {
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {0.0f, height}};
  }
};

}  // namespace engine
