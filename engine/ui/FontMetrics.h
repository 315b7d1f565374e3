#pragma once
// FontMetrics: what text layout needs to know of a font: each glyph's box and advance, and the
// line height, in pixels at REFERENCE_PIXELS (a label scales them to its size). A backend that
// draws text implements it with the faces it draws (the OpenGL backend's glyph atlas); a glyph's id
// is the backend's own, handed back to it in the draw list. FixedFontMetrics serves headless runs
// and tests. An implementation lives as long as the UISystem that is given it.
#include <cstdint>

namespace engine {

enum class FontStyle : std::uint8_t { REGULAR, BOLD, ITALIC, BOLD_ITALIC };

struct GlyphMetrics {
  float width = 0.0f;   // pixels at REFERENCE_PIXELS; the box's top is the line's top
  float height = 0.0f;  // 0 wide: nothing to draw (a space)
  float advance = 0.0f;
  std::uint32_t id = 0;  // the backend's name of the glyph's picture
};

class FontMetrics {
public:
  static constexpr float REFERENCE_PIXELS = 48.0f;  // the font size the metrics are given at

  virtual ~FontMetrics() = default;
  virtual float LineHeight() const = 0;  // pixels at REFERENCE_PIXELS, baseline to baseline
  // A character the font lacks gives the metrics of the one it is drawn as.
  virtual const GlyphMetrics& Glyph(FontStyle style, char32_t codepoint) const = 0;

  static FontStyle StyleOf(bool bold, bool italic) {
    return static_cast<FontStyle>((bold ? 1 : 0) + (italic ? 2 : 0));
  }
};

}  // namespace engine
