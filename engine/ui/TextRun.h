#pragma once
// TextRun: a stretch of a label's plain text drawn in one style. Offsets are bytes into the label's
// PlainText(); the style is resolved (the label's defaults overridden by the rich-text tags).
#include <cstddef>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
  std::size_t start = 0;   // byte offset into the plain text
  std::size_t length = 0;  // bytes
  bool bold = false;
  bool italic = false;
  Color color;      // the label's colour unless a <color> tag set it
  float size = 0.0f;  // font size in canvas units: the label's unless a <size> tag set it

  bool operator==(const TextRun&) const = default;
};

}  // namespace engine
