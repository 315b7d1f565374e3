#pragma once
// GlUiRenderer: draws the scene's canvases as engine/ui holds them, in the UI's draw order (canvases
// by sort order, parents before children, earlier siblings first): images as coloured rectangles
// with antialiased rounded corners; an image with a sprite key and no corner radius draws the
// scene's SpriteShapes picture of that key in its colour, fitted square in its rectangle (a key with
// no picture draws as a disc; a rounded panel keeps its panel look whatever its key), labels from the glyph atlas with their styled runs, alignment and word wrap. A
// label is laid out only when its layout stamp, its rectangle's size or the canvas scale changed;
// otherwise its kept glyph quads are moved to its rectangle and tinted. A RectMask clips its subtree
// by scissor. Every quad of a frame goes into one vertex batch, flushed only when the clip changes.
// GL objects and the layout cache's CACHED_LABELS slots (room for LABEL_QUADS glyphs each) are made
// by Create. A label keeps its slot while it lives; once every slot is taken, a new label takes the
// slot of the one drawn longest ago (a closed screen's, or a destroyed scene's). So Draw allocates
// nothing, unless a label shows more glyphs than its slot had room for (that slot then keeps the
// room) or one frame draws more labels than there are slots (the cache grows).
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlGlyphAtlas.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStats.h"
#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class Image;
class Label;
class Scene;
class SceneObject;
struct Color;
}  // namespace engine

namespace engine::gl {

class GlUiRenderer {
public:
  static constexpr std::size_t MAX_QUADS = 16384;  // per batch; a full batch is flushed and reused
  static constexpr std::size_t CACHED_LABELS = 256;  // layout slots made at start (the game has about 50 labels)
  static constexpr std::size_t LABEL_QUADS = 32;     // glyphs each slot has room for at start

  GlUiRenderer() = default;
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;
  ~GlUiRenderer();

  bool Create(const std::string& fontFolder, std::string& error);
  // Draws every active canvas of the scene over what is in the viewport (pixels, y down).
  void Draw(const Scene& scene, int width, int height, GlStats& stats);
  const GlGlyphAtlas& Atlas() const { return m_atlas; }
  std::uint64_t LayoutCount() const { return m_layoutCount; }  // labels laid out since Create (tests)
  std::size_t CachedLayouts() const { return m_layoutIndex.size(); }  // labels with a kept layout
  static constexpr int SPRITE_PIXELS = 96;  // side of a sprite's picture in the atlas

private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float localX, localY, halfWidth, halfHeight, radius;
  };
  struct PlacedGlyph {
    float x = 0.0f;  // pixels from the line's start
    const GlGlyphAtlas::Glyph* glyph = nullptr;
    float scale = 1.0f;
    float r = 1, g = 1, b = 1, a = 1;
  };
  struct Line {
    std::size_t first = 0;  // index into m_glyphs
    float width = 0.0f;
  };
  // A glyph quad of a laid-out label, from its rectangle's top left corner, in its run's colour.
  struct GlyphQuad {
    float x, y, width, height;
    float u0, v0, u1, v1;
    float r, g, b, a;
  };
  // What a label looked like when it was laid out, and the quads that came of it: a slot of the
  // layout cache. The label may be gone: its address is only compared, and a label made at the
  // same address has another stamp, so it is laid out afresh.
  struct LabelLayout {
    const Label* label = nullptr;
    std::uint64_t stamp = 0;
    float width = -1.0f, height = -1.0f, scale = 0.0f;
    std::uint64_t lastDrawn = 0;  // frame number
    std::vector<GlyphQuad> quads;
  };
  struct LayoutEntry {  // of m_layoutIndex: found by a binary search, no allocation
    const Label* label = nullptr;
    std::uint32_t slot = 0;  // into m_layouts
  };

  void DrawObject(const SceneObject& object, const Canvas& canvas, Rect clip, bool isRoot);
  void AddImage(const Image& image, const Rect& rect, float scale);
  void AddLabel(const Label& label, const Rect& rect, float scale);
  void LayOut(const Label& label, const Rect& rect, float scale, LabelLayout& layout);
  LabelLayout& LayoutOf(const Label& label);  // its slot, taken on its first drawing
  std::uint32_t TakeSlot();
  std::vector<LayoutEntry>::iterator IndexAt(const Label* label);  // where the label's entry is or would go
  void TakeSprites(const Scene& scene);
  void AddQuad(float x, float y, float width, float height, float u0, float v0, float u1, float v1, const Color& color,
               float radius, bool shaped);
  void SetClip(const Rect& clip);
  void Flush();

  GlProgram m_program;
  GlGlyphAtlas m_atlas;
  GLuint m_vertexArray = 0;
  GLuint m_vertexBuffer = 0;
  GLuint m_indexBuffer = 0;
  GLint m_screen = -1;
  std::vector<Vertex> m_vertices;  // capacity 4 x MAX_QUADS, reserved at start
  std::vector<PlacedGlyph> m_glyphs;
  std::vector<Line> m_lines;
  std::vector<Canvas*> m_canvases;
  std::vector<LabelLayout> m_layouts;       // the slots; those in use are the first m_layoutIndex.size()
  std::vector<LayoutEntry> m_layoutIndex;   // the labels' slots, sorted by label address
  std::unordered_map<std::string, GlGlyphAtlas::Glyph> m_spriteBoxes;  // of the set m_spritesStamp
  std::uint64_t m_spritesStamp = 0;
  std::uint64_t m_frame = 0;
  std::uint64_t m_layoutCount = 0;
  GlStats* m_stats = nullptr;  // the frame being drawn
  int m_width = 0;
  int m_height = 0;
  Rect m_clip;  // the scissor in force, pixels
};

}  // namespace engine::gl
