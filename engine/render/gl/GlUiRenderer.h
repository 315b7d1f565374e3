#pragma once
// GlUiRenderer: draws the scene's UI draw lists (UISystem::DrawLists), canvas by canvas in the
// UI's draw order: rectangles with antialiased rounded corners; sprite pictures (the scene's
// SpriteShapes, rasterised into the glyph atlas when a new set is first drawn) fitted square in
// their rectangle in their colour (a disc when the atlas had no room for them); glyphs from the
// atlas, which is the font metrics it hands the UI to lay labels out with. Clips become scissors.
// Every quad of a frame goes into one vertex batch, flushed only when the clip changes. GL objects
// are made by Create; Draw allocates nothing.
#include "engine/render/gl/GlApi.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/GlGlyphAtlas.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/GlStats.h"
#include "engine/ui/Rect.h"

namespace engine {
class Scene;
class UIDrawList;
struct Color;
}  // namespace engine

namespace engine::gl {

class GlUiRenderer {
public:
  static constexpr std::size_t MAX_QUADS = 16384;  // per batch; a full batch is flushed and reused

  GlUiRenderer() = default;
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;
  ~GlUiRenderer();

  bool Create(const FontFiles& fonts, std::string& error);
  // Draws the scene's UI draw lists over what is in the viewport (pixels, y down), having handed
  // the scene's UISystem the atlas as the metrics its labels are laid out with.
  // Sets the context's state through `gl`; adds its draw calls and quads to `stats`.
  void Draw(const Scene& scene, int width, int height, GlState& gl, GlStats& stats);
  const GlGlyphAtlas& Atlas() const { return m_atlas; }
  static constexpr int SPRITE_PIXELS = 96;  // side of a sprite's picture in the atlas

private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float localX, localY, halfWidth, halfHeight, radius;
  };

  void DrawList(const UIDrawList& list);
  void TakeSprites(const Scene& scene);
  void AddQuad(float x, float y, float width, float height, const GlGlyphAtlas::Box& box, const Color& color, float radius,
               bool shaped);
  void SetClip(const Rect& clip);
  void Flush();

  GlProgram m_program;
  GlGlyphAtlas m_atlas;
  GLuint m_vertexArray = 0;
  GLuint m_vertexBuffer = 0;
  GLuint m_indexBuffer = 0;
  GLint m_screen = -1;
  std::vector<Vertex> m_vertices;  // capacity 4 x MAX_QUADS, reserved at start
  std::vector<GlGlyphAtlas::Box> m_spriteBoxes;  // by sprite index, of the set m_spritesStamp
  std::uint64_t m_spritesStamp = 0;
  GlState* m_gl = nullptr;     // the frame being drawn: its state
  GlStats* m_stats = nullptr;  // and its counts
  int m_width = 0;
  int m_height = 0;
  Rect m_clip;  // the scissor in force, pixels
};

}  // namespace engine::gl
