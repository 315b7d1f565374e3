#pragma once
// FixedFontMetrics: a font of which every glyph is as wide as every other (a space draws nothing),
// for headless runs and tests: layout is the same on every machine and needs no font file.
#include "engine/ui/FontMetrics.h"

namespace engine {

class FixedFontMetrics : public FontMetrics {
public:
  static constexpr float ADVANCE = 28.0f;  // pixels at REFERENCE_PIXELS
  static constexpr float LINE_HEIGHT = 56.0f;

  float LineHeight() const override { return LINE_HEIGHT; }
  const GlyphMetrics& Glyph(FontStyle style, char32_t codepoint) const override;

  static const FixedFontMetrics& Shared();  // one for every scene that is given no other
};

}  // namespace engine
