#pragma once
// GlGlyphAtlas: the glyphs of the DejaVu Sans faces (regular, bold, oblique, bold oblique) rendered
// once through SDL_ttf at FONT_PIXELS and packed into one single-channel texture with mipmaps, so
// that every label draws from one texture at any size. It holds Latin-1 and a few common symbols;
// other characters draw as '?'. A white block at the texture's corner lets plain quads share it.
// The rows below the glyphs hold sprite masks (coverage pictures) placed by PlaceSprites, written
// into the same texture, so that UI images draw from it too. Made at start; never during a run.
// It is the font metrics the UI lays labels out with when this backend draws them: a glyph's id is
// its box in the texture.
#include "engine/render/gl/GlApi.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/FontFiles.h"
#include "engine/ui/FontMetrics.h"

namespace engine::gl {

class GlGlyphAtlas : public FontMetrics {
public:
  static constexpr int FONT_PIXELS = static_cast<int>(FontMetrics::REFERENCE_PIXELS);  // glyph height the atlas is rendered at
  static constexpr int TEXTURE_SIZE = 2048;
  static constexpr int STYLE_COUNT = FontFiles::FACE_COUNT;

  struct Box {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
  };

  GlGlyphAtlas() = default;
  GlGlyphAtlas(const GlGlyphAtlas&) = delete;
  GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;
  ~GlGlyphAtlas() override;

  // Loads the faces, renders and uploads the glyphs.
  bool Create(const FontFiles& fonts, std::string& error);
  const GlyphMetrics& Glyph(FontStyle style, char32_t codepoint) const override;
  float LineHeight() const override { return m_lineHeight; }  // pixels at FONT_PIXELS, baseline to baseline
  const Box& BoxOf(std::uint32_t glyphId) const { return m_boxes[glyphId < m_boxes.size() ? glyphId : 0]; }
  GLuint Texture() const { return m_texture; }
  float WhiteU() const { return m_white; }  // a texture coordinate (u = v) inside the white block

  // Writes square coverage masks (`size` x `size` bytes each, rows top first) below the glyphs,
  // replacing the ones placed before, and gives each one's texture box in `boxes` (width and height
  // in pixels). False, with nothing placed, when they do not fit.
  bool PlaceSprites(const std::vector<const std::vector<std::uint8_t>*>& masks, int size, std::vector<Box>& boxes);

private:
  struct Extra {
    char32_t codepoint = 0;
    GlyphMetrics glyph;
  };
  bool Render(const FontFiles& fonts, std::string& error);

  std::array<std::array<GlyphMetrics, 256>, STYLE_COUNT> m_latin{};
  std::array<std::vector<Extra>, STYLE_COUNT> m_extras;  // sorted by codepoint
  std::vector<Box> m_boxes;  // by glyph id; 0: no picture
  GLuint m_texture = 0;
  float m_lineHeight = FONT_PIXELS;
  float m_white = 0.0f;
  int m_freeTop = 0;  // the first texture row below the glyphs
};

}  // namespace engine::gl
