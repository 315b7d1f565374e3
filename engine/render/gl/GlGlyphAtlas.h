#pragma once
// GlGlyphAtlas: the glyphs of the DejaVu Sans faces (regular, bold, oblique, bold oblique) rendered
// once through SDL_ttf at FONT_PIXELS and packed into one single-channel texture with mipmaps, so
// that every label draws from one texture at any size. It holds Latin-1 and a few common symbols;
// other characters draw as '?'. A white block at the texture's corner lets plain quads share it.
// The rows below the glyphs hold sprite masks (coverage pictures) placed by PlaceSprites, written
// into the same texture, so that UI images draw from it too. Made at start; never during a run.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

class GlGlyphAtlas {
public:
  static constexpr int FONT_PIXELS = 48;  // glyph height the atlas is rendered at
  static constexpr int TEXTURE_SIZE = 2048;
  enum Style { REGULAR, BOLD, ITALIC, BOLD_ITALIC, STYLE_COUNT };

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of its box
    float width = 0, height = 0;           // pixels at FONT_PIXELS; the box's top is the line's top
    float advance = 0;                     // pixels at FONT_PIXELS
  };

  GlGlyphAtlas() = default;
  GlGlyphAtlas(const GlGlyphAtlas&) = delete;
  GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;
  ~GlGlyphAtlas();

  // Loads the faces from `fontFolder` (DejaVuSans*.ttf), renders and uploads the glyphs.
  bool Create(const std::string& fontFolder, std::string& error);
  const Glyph& Find(Style style, char32_t codepoint) const;
  float LineHeight() const { return m_lineHeight; }  // pixels at FONT_PIXELS, baseline to baseline
  GLuint Texture() const { return m_texture; }
  float WhiteU() const { return m_white; }  // a texture coordinate (u = v) inside the white block

  static std::string DefaultFontFolder();  // where Debian's fonts-dejavu-core puts them

  // Writes square coverage masks (`size` x `size` bytes each, rows top first) below the glyphs,
  // replacing the ones placed before, and gives each one's texture box in `boxes` (width and height
  // in pixels). False, with nothing placed, when they do not fit.
  bool PlaceSprites(const std::vector<const std::vector<std::uint8_t>*>& masks, int size, std::vector<Glyph>& boxes);

private:
  struct Extra {
    char32_t codepoint = 0;
    Glyph glyph;
  };
  bool Render(const std::string& fontFolder, std::string& error);

  std::array<std::array<Glyph, 256>, STYLE_COUNT> m_latin{};
  std::array<std::vector<Extra>, STYLE_COUNT> m_extras;  // sorted by codepoint
  GLuint m_texture = 0;
  float m_lineHeight = FONT_PIXELS;
  float m_white = 0.0f;
  int m_freeTop = 0;  // the first texture row below the glyphs
};

}  // namespace engine::gl
