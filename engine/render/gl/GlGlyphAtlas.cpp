#include "engine/render/gl/GlGlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine::gl {

namespace {
// Beyond Latin-1: dashes, quotes, ellipsis, bullet, euro, arrows, stars, hearts, check marks.
constexpr char32_t EXTRA_CODEPOINTS[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                                         0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2665, 0x2713, 0x2715};
constexpr int PADDING = 4;      // pixels between glyphs, so that mipmaps do not bleed
constexpr int WHITE_BLOCK = 8;  // pixels of the white corner block
}  // namespace

GlGlyphAtlas::~GlGlyphAtlas() {
  // Zero means that no texture was made, so an atlas that was never created makes no OpenGL call
  // here.
  if (m_texture) glDeleteTextures(1, &m_texture);
}

const GlyphMetrics& GlGlyphAtlas::Glyph(FontStyle fontStyle, char32_t codepoint) const {
  const auto style = static_cast<std::size_t>(fontStyle);
  if (codepoint < 256) return m_latin[style][codepoint];
  const std::vector<Extra>& extras = m_extras[style];
  const auto found = std::lower_bound(extras.begin(), extras.end(), codepoint,
                                      [](const Extra& extra, char32_t wanted) { return extra.codepoint < wanted; });
  if (found != extras.end() && found->codepoint == codepoint) return found->glyph;
  return m_latin[style]['?'];
}

bool GlGlyphAtlas::Create(const FontFiles& fonts, std::string& error) {
  // SDL_ttf is needed only while the atlas is made.
  const bool started = !TTF_WasInit();
  if (started && TTF_Init() != 0) {
    error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return false;
  }
  const bool made = Render(fonts, error);
  if (started) TTF_Quit();
  return made;
}

bool GlGlyphAtlas::Render(const FontFiles& fonts, std::string& error) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(TEXTURE_SIZE) * TEXTURE_SIZE, 0);
  for (int y = 0; y < WHITE_BLOCK; ++y) std::memset(&pixels[static_cast<std::size_t>(y) * TEXTURE_SIZE], 255, WHITE_BLOCK);
  m_white = (WHITE_BLOCK * 0.5f) / TEXTURE_SIZE;
  int penX = WHITE_BLOCK + PADDING;
  int penY = 0;
  int shelfHeight = WHITE_BLOCK;

  m_boxes.assign(1, Box{});
  std::vector<char32_t> codepoints;
  for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
  for (char32_t c = 160; c < 256; ++c) codepoints.push_back(c);
  codepoints.insert(codepoints.end(), std::begin(EXTRA_CODEPOINTS), std::end(EXTRA_CODEPOINTS));

  for (std::size_t style = 0; style < STYLE_COUNT; ++style) {
    const FontFiles::Face& face = fonts.faces[style];
    const std::string& path = face.path;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), FONT_PIXELS, face.index);
    if (!font) {
      error = "the font " + path + " cannot be opened: " + TTF_GetError();
      return false;
    }
    if (style == 0) m_lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    for (char32_t codepoint : codepoints) {
      int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
      GlyphMetrics glyph;
      glyph.advance = static_cast<float>(advance);
      SDL_Surface* rendered = codepoint == ' ' ? nullptr : TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
      if (rendered) {
        // SDL_ttf hands out ARGB8888: the coverage is the alpha byte.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (surface && surface->w > 0 && surface->h > 0) {
          if (penX + surface->w + PADDING > TEXTURE_SIZE) {
            penX = 0;
            penY += shelfHeight + PADDING;
            shelfHeight = 0;
          }
          if (penY + surface->h > TEXTURE_SIZE) {
            SDL_FreeSurface(surface);
            TTF_CloseFont(font);
            error = "the glyphs do not fit in the atlas";
            return false;
          }
          SDL_LockSurface(surface);
          for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            std::uint8_t* out = &pixels[static_cast<std::size_t>(penY + y) * TEXTURE_SIZE + static_cast<std::size_t>(penX)];
            for (int x = 0; x < surface->w; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
          }
          SDL_UnlockSurface(surface);
          glyph.width = static_cast<float>(surface->w);
          glyph.height = static_cast<float>(surface->h);
          glyph.id = static_cast<std::uint32_t>(m_boxes.size());
          m_boxes.push_back({static_cast<float>(penX) / TEXTURE_SIZE, static_cast<float>(penY) / TEXTURE_SIZE,
                             static_cast<float>(penX + surface->w) / TEXTURE_SIZE, static_cast<float>(penY + surface->h) / TEXTURE_SIZE});
          penX += surface->w + PADDING;
          shelfHeight = std::max(shelfHeight, surface->h);
        }
        if (surface) SDL_FreeSurface(surface);
      }
      if (codepoint < 256) m_latin[style][codepoint] = glyph;
      else m_extras[style].push_back({codepoint, glyph});
    }
    TTF_CloseFont(font);
  }

  m_freeTop = penY + shelfHeight + PADDING;
  glGenTextures(1, &m_texture);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

bool GlGlyphAtlas::PlaceSprites(const std::vector<const std::vector<std::uint8_t>*>& masks, int size, std::vector<Box>& boxes) {
  boxes.clear();
  if (masks.empty()) return true;
  const int cell = size + PADDING;
  const int perRow = TEXTURE_SIZE / cell;
  const int rows = (static_cast<int>(masks.size()) + perRow - 1) / perRow;
  if (size <= 0 || perRow <= 0 || m_freeTop + rows * cell > TEXTURE_SIZE) return false;
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t i = 0; i < masks.size(); ++i) {
    const int x = static_cast<int>(i % static_cast<std::size_t>(perRow)) * cell;
    const int y = m_freeTop + static_cast<int>(i / static_cast<std::size_t>(perRow)) * cell;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, size, size, GL_RED, GL_UNSIGNED_BYTE, masks[i]->data());
    Box box;
    box.u0 = static_cast<float>(x) / TEXTURE_SIZE;
    box.v0 = static_cast<float>(y) / TEXTURE_SIZE;
    box.u1 = static_cast<float>(x + size) / TEXTURE_SIZE;
    box.v1 = static_cast<float>(y + size) / TEXTURE_SIZE;
    boxes.push_back(box);
  }
  glGenerateMipmap(GL_TEXTURE_2D);
  return true;
}

}  // namespace engine::gl
