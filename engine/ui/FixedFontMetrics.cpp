/*
 * Gives each codepoint the same advance in every style, with an empty glyph for the plain space
 * and one box for all others, through a shared instance.
 */
#include "engine/ui/FixedFontMetrics.h"

namespace engine {

namespace {
constexpr GlyphMetrics SPACE{0.0f, 0.0f, FixedFontMetrics::ADVANCE, 0};
constexpr GlyphMetrics BOX{FixedFontMetrics::ADVANCE - 4.0f, FontMetrics::REFERENCE_PIXELS, FixedFontMetrics::ADVANCE, 1};
}  // namespace

const GlyphMetrics& FixedFontMetrics::Glyph(FontStyle /*style*/, char32_t codepoint) const {
  return codepoint == ' ' ? SPACE : BOX;
}

const FixedFontMetrics& FixedFontMetrics::Shared() {
  static const FixedFontMetrics shared;
  return shared;
}

}  // namespace engine
