/*
 * Turns the scene's canvases into textured quads and draws them in as few calls as the clip
 * rectangles allow. Draw sets the GL state, then walks each canvas tree; images and labels append
 * quads to one vertex batch, and Flush sends it to the GPU. The batch goes out before the scissor
 * changes, when it is full and at the end of the frame, so quads keep their order. Label text is
 * laid out once into a cached slot and afterwards only moved and tinted. Create must succeed
 * before Draw, and both need the GL context current.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include <algorithm>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteShapes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::gl {

namespace {
// With this half size the shader's distance is about -1000000, so its clamp gives 1 and the atlas
// sample alone decides the coverage.
constexpr float UNSHAPED_HALF = 1.0e6f;  // a text quad's shape: never clipped by its own corners
// Also the most glyphs one label is sure to get: LayOut stops adding when m_glyphs reaches its
// reserved capacity.
constexpr std::size_t LAYOUT_GLYPHS = 4096;

// Flips y as it maps pixels to clip space: on a screen 600 high, y = 0 becomes 1 and y = 600
// becomes -1.
const char* const VERTEX_SHADER = R"(
layout(location = 0) in vec2 aPosition;  // pixels, y down
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;     // position from the rectangle's centre, half size
layout(location = 4) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vRadius;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vRadius = aRadius;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// `outside` is the signed distance in pixels to the rounded rectangle's edge, negative inside.
// With half width 50 and radius 10, the point (50, 0) gives q.x = 10 and a distance of 10 - 10 =
// 0, so coverage is 0.5: the edge fades over one pixel.
const char* const FRAGMENT_SHADER = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vRadius;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  vec2 q = abs(vShape.xy) - vShape.zw + vec2(vRadius);
  float outside = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - vRadius;
  float coverage = texture(uAtlas, vUv).r * clamp(0.5 - outside, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Decodes one UTF-8 sequence at `at`, advancing it; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  // The unsigned cast keeps bytes from 0x80 up from turning negative where char is signed, which
  // would break the comparisons below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // A stray continuation byte or a sequence cut off by the end of the text consumes its lead byte
  // only, so the caller's loop still advances.
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
  // Keeps the lead's payload bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  char32_t value = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const unsigned char next = byte(at);
    // The offending byte is not consumed: it starts the next codepoint, so a newline after a
    // broken sequence still breaks the line.
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    value = (value << 6) | (next & 0x3F);
    ++at;
  }
  return value;
}

// Rectangles that don't overlap give a width or height of 0, not a negative one; DrawObject takes
// that as nothing visible.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

GlUiRenderer::~GlUiRenderer() {
  if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
  if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
  if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
}

bool GlUiRenderer::Create(const std::string& fontFolder, std::string& error) {
  if (!m_program.Build(VERTEX_SHADER, FRAGMENT_SHADER, error)) return false;
  if (!m_atlas.Create(fontFolder, error)) return false;
  m_screen = m_program.Uniform("uScreen");
  // glUniform1i writes to the program in use, so the program is bound first. The sampler stays on
  // texture unit 0, where Draw binds the atlas.
  glUseProgram(m_program.Id());
  glUniform1i(m_program.Uniform("uAtlas"), 0);

  // The index pattern never changes, so it is built once for a full batch: quad 1 gets 4, 5, 6 and
  // 4, 6, 7. It relies on AddQuad's corner order.
  std::vector<std::uint32_t> indices;
  indices.reserve(MAX_QUADS * 6);
  for (std::uint32_t quad = 0; quad < MAX_QUADS; ++quad) {
    const std::uint32_t v = quad * 4;
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glGenVertexArrays(1, &m_vertexArray);
  glBindVertexArray(m_vertexArray);
  glGenBuffers(1, &m_indexBuffer);
  // The vertex array records this binding, so it must be bound already; Draw then gets the indices
  // back by binding the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m_vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MAX_QUADS * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  constexpr GLsizei STRIDE = sizeof(Vertex);
  const auto at = [](std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  // Floats per attribute, in the order of Vertex's fields and the shader's locations: the offsets
  // come to 0, 2, 4, 8 and 12 of 13 floats. Change all three together.
  const GLint sizes[] = {2, 2, 4, 4, 1};
  std::size_t offset = 0;
  for (GLuint location = 0; location < 5; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, STRIDE, at(offset));
    offset += static_cast<std::size_t>(sizes[location]);
  }
  glBindVertexArray(0);
  m_vertices.reserve(MAX_QUADS * 4);
  m_glyphs.reserve(LAYOUT_GLYPHS);
  m_lines.reserve(LAYOUT_GLYPHS / 4);
  m_canvases.reserve(16);
  m_layouts.resize(CACHED_LABELS);
  for (LabelLayout& layout : m_layouts) layout.quads.reserve(LABEL_QUADS);
  m_layoutIndex.reserve(CACHED_LABELS);
  return true;
}

void GlUiRenderer::Draw(const Scene& scene, int width, int height, GlStats& stats) {
  // Counting before any drawing makes the first frame 1, so a slot never drawn (lastDrawn 0) can't
  // pass for one in use this frame.
  ++m_frame;
  TakeSprites(scene);
  Canvas::CollectInDrawOrder(scene, m_canvases);
  if (m_canvases.empty() || width <= 0 || height <= 0) return;
  m_stats = &stats;
  m_width = width;
  m_height = height;
  glViewport(0, 0, width, height);
  glUseProgram(m_program.Id());
  glUniform2f(m_screen, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_atlas.Texture());
  glBindVertexArray(m_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  stats.stateChanges += 9;
  const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  // A clip that no screen equals, so that SetClip issues glScissor even when the last frame ended
  // with the same rectangle.
  m_clip = {-1.0f, -1.0f, 0.0f, 0.0f};
  SetClip(screen);
  for (const Canvas* canvas : m_canvases) DrawObject(canvas->GetObject(), *canvas, screen, true);
  // The last batch must go out while the scissor and the vertex array are still in force.
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  stats.stateChanges += 1;
  m_stats = nullptr;
}

void GlUiRenderer::TakeSprites(const Scene& scene) {
  const SpriteShapes* sprites = scene.GetSystem<SpriteShapes>();
  const std::uint64_t stamp = sprites ? sprites->Stamp() : 0;
  // The stamp is stored even if placing the pictures fails below, so a set that doesn't fit is not
  // rasterised again each frame.
  if (stamp == m_spritesStamp) return;
  // A new scene's set: rasterised once, before its first frame is drawn.
  m_spritesStamp = stamp;
  m_spriteBoxes.clear();
  if (!sprites) return;
  // Sized up front and never grown, so the pointers gathered in `placed` stay valid.
  std::vector<std::vector<std::uint8_t>> masks(sprites->Sprites().size());
  std::vector<const std::vector<std::uint8_t>*> placed;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    SpriteShapes::Rasterise(sprites->Sprites()[i], SPRITE_PIXELS, masks[i]);
    placed.push_back(&masks[i]);
  }
  std::vector<GlGlyphAtlas::Glyph> boxes;
  if (!m_atlas.PlaceSprites(placed, SPRITE_PIXELS, boxes)) {
    Log::Error("the sprites' pictures do not fit in the glyph atlas: images draw as discs");
    return;
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) m_spriteBoxes.emplace(sprites->Sprites()[i].key, boxes[i]);
}

// Draws an object's own graphics, then its children over them. `clip` is passed by value: a mask
// narrows it for this subtree only, and siblings keep theirs.
void GlUiRenderer::DrawObject(const SceneObject& object, const Canvas& canvas, Rect clip, bool isRoot) {
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  bool clipped = false;
  // Looks through all components before anything is drawn, because a nested canvas skips the whole
  // subtree and a mask must clip the object's own graphics too.
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    // A canvas nested in this one draws in its own turn.
    if (!isRoot && dynamic_cast<const Canvas*>(component.get())) return;
    if (rect && !clipped && dynamic_cast<const RectMask*>(component.get())) {
      clip = Intersect(clip, rect->ScreenRect());
      clipped = true;
    }
  }
  const Rect outer = m_clip;
  if (clipped) SetClip(clip);
  if (rect && clip.width > 0.0f && clip.height > 0.0f) {
    const Rect screenRect = rect->ScreenRect();
    for (const auto& component : object.Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(component.get())) AddImage(*image, screenRect, canvas.ScaleFactor());
      else if (const auto* label = dynamic_cast<const Label*>(component.get())) AddLabel(*label, screenRect, canvas.ScaleFactor());
    }
  }
  if (clip.width > 0.0f && clip.height > 0.0f) {
    for (const SceneObject* child : object.Children()) DrawObject(*child, canvas, clip, false);
  }
  // Quads of the subtree still waiting are flushed here under the mask's scissor before the outer
  // one returns.
  if (clipped) SetClip(outer);
}

void GlUiRenderer::AddImage(const Image& image, const Rect& rect, float scale) {
  const Color color = image.DisplayedColor();
  if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  float radius = image.CornerRadius() * scale;
  if (!image.Sprite().empty() && radius <= 0.0f) {
    const auto found = m_spriteBoxes.find(image.Sprite());
    if (found != m_spriteBoxes.end()) {
      const GlGlyphAtlas::Glyph& box = found->second;
      // The picture keeps its square shape, centred: a 200 x 100 rectangle gives a side of 100,
      // starting 50 pixels in.
      const float side = std::min(rect.width, rect.height);
      AddQuad(rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side, box.u0, box.v0, box.u1, box.v1,
              color, 0.0f, false);
      return;
    }
    radius = std::min(rect.width, rect.height) * 0.5f;
  }
  // A radius above half the shorter side would break the distance formula: 30 on a 100 x 40
  // rectangle becomes 20.
  radius = std::min(radius, std::min(rect.width, rect.height) * 0.5f);
  // All four corners sample one atlas point, so the sample is constant and only the rounded shape
  // cuts the quad.
  const float white = m_atlas.WhiteU();
  AddQuad(rect.x, rect.y, rect.width, rect.height, white, white, white, white, color, radius, true);
}

std::vector<GlUiRenderer::LayoutEntry>::iterator GlUiRenderer::IndexAt(const Label* label) {
  return std::lower_bound(m_layoutIndex.begin(), m_layoutIndex.end(), label,
                          [](const LayoutEntry& entry, const Label* wanted) { return entry.label < wanted; });
}

// The reference points into m_layouts, which TakeSlot may grow, so use it before asking for
// another label's slot.
GlUiRenderer::LabelLayout& GlUiRenderer::LayoutOf(const Label& label) {
  const auto found = IndexAt(&label);
  if (found != m_layoutIndex.end() && found->label == &label) return m_layouts[found->slot];
  const std::uint32_t slot = TakeSlot();  // may drop an entry of the index
  LabelLayout& layout = m_layouts[slot];
  layout.label = &label;
  layout.stamp = 0;  // no label's: laid out on this drawing
  // Searched again, since an erase in TakeSlot would leave `found` invalid; inserting at this
  // place keeps the index sorted.
  m_layoutIndex.insert(IndexAt(&label), {&label, slot});
  return layout;
}

std::uint32_t GlUiRenderer::TakeSlot() {
  // Slots fill from 0 upwards and a reused slot swaps one index entry for another, so the entry
  // count is the next free slot: 10 entries mean slot 10.
  if (m_layoutIndex.size() < m_layouts.size()) return static_cast<std::uint32_t>(m_layoutIndex.size());
  const auto oldest = std::min_element(m_layouts.begin(), m_layouts.end(),
                                       [](const LabelLayout& a, const LabelLayout& b) { return a.lastDrawn < b.lastDrawn; });
  if (oldest->lastDrawn == m_frame) {
    // Every slot's label is drawn in this frame: one slot more, for good.
    m_layouts.emplace_back().quads.reserve(LABEL_QUADS);
    return static_cast<std::uint32_t>(m_layouts.size() - 1);
  }
  // The label drawn longest ago gives its slot up; it is laid out again if it shows again.
  m_layoutIndex.erase(IndexAt(oldest->label));
  return static_cast<std::uint32_t>(oldest - m_layouts.begin());
}

void GlUiRenderer::AddLabel(const Label& label, const Rect& rect, float scale) {
  if (label.PlainText().empty()) return;
  LabelLayout& layout = LayoutOf(label);
  layout.lastDrawn = m_frame;
  // The rectangle's position is left out on purpose: quads are stored relative to its corner, so a
  // moving label keeps its layout.
  if (layout.stamp != label.LayoutStamp() || layout.width != rect.width || layout.height != rect.height || layout.scale != scale) {
    LayOut(label, rect, scale, layout);
  }
  // Applied to the kept quads at each drawing, so the layout's colours stay untinted.
  const Color tint = label.Tint();
  for (const GlyphQuad& quad : layout.quads) {
    const Color color{quad.r * tint.r, quad.g * tint.g, quad.b * tint.b, quad.a * tint.a};
    if (color.a <= 0.0f) continue;
    AddQuad(rect.x + quad.x, rect.y + quad.y, quad.width, quad.height, quad.u0, quad.v0, quad.u1, quad.v1, color, 0.0f, false);
  }
}

// Works in two steps: glyphs are first broken into lines with x counted from the line's start,
// then each line is aligned and written out as quads.
void GlUiRenderer::LayOut(const Label& label, const Rect& rect, float scale, LabelLayout& layout) {
  ++m_layoutCount;
  layout.stamp = label.LayoutStamp();
  layout.width = rect.width;
  layout.height = rect.height;
  layout.scale = scale;
  layout.quads.clear();
  const float fontPixels = label.FontSize() * scale;
  // Taken from the label's own font size, so a run with a larger size does not push the lines
  // apart.
  const float lineHeight = fontPixels * m_atlas.LineHeight() / GlGlyphAtlas::FONT_PIXELS;
  m_glyphs.clear();
  m_lines.clear();
  m_lines.push_back({0, 0.0f});
  float penX = 0.0f;
  std::size_t lastSpace = SIZE_MAX;  // index of the current line's last space glyph
  for (const TextRun& run : label.Runs()) {
    const auto style = static_cast<GlGlyphAtlas::Style>((run.bold ? 1 : 0) + (run.italic ? 2 : 0));
    const float glyphScale = (run.size > 0.0f ? run.size * scale : fontPixels) / GlGlyphAtlas::FONT_PIXELS;
    const std::string_view part = label.RunText(run);
    for (std::size_t at = 0; at < part.size();) {
      const char32_t codepoint = NextCodepoint(part, at);
      if (codepoint == '\n') {
        m_lines.back().width = penX;
        m_lines.push_back({m_glyphs.size(), 0.0f});
        penX = 0.0f;
        lastSpace = SIZE_MAX;
        continue;
      }
      if (m_glyphs.size() >= m_glyphs.capacity()) break;
      const GlGlyphAtlas::Glyph& glyph = m_atlas.Find(style, codepoint);
      const float advance = glyph.advance * glyphScale;
      Line& line = m_lines.back();
      // A glyph wider than the rectangle still gets a line to itself, since an empty line never
      // wraps. Spaces may hang over the edge.
      if (penX + advance > rect.width && m_glyphs.size() > line.first && codepoint != ' ') {
        // Wrap at the line's last space if it has one, else before this glyph.
        const std::size_t next = lastSpace != SIZE_MAX ? lastSpace + 1 : m_glyphs.size();
        line.width = lastSpace != SIZE_MAX ? m_glyphs[lastSpace].x : penX;
        // With glyphs 10 wide and a width of 45, the second b of "aa bb" would end at 50: the line
        // closes at 20, without its space, the first b moves from 30 to 0 and the pen from 40 to
        // 10.
        const float shift = next < m_glyphs.size() ? m_glyphs[next].x : penX;
        for (std::size_t i = next; i < m_glyphs.size(); ++i) m_glyphs[i].x -= shift;
        penX -= shift;
        m_lines.push_back({next, 0.0f});
        lastSpace = SIZE_MAX;
      }
      if (codepoint == ' ') lastSpace = m_glyphs.size();
      m_glyphs.push_back({penX, &glyph, glyphScale, run.color.r, run.color.g, run.color.b, run.color.a});
      penX += advance;
    }
  }
  m_lines.back().width = penX;

  // Text taller than the rectangle makes the offsets below negative: MIDDLE then overflows equally
  // at top and bottom, BOTTOM at the top.
  const float total = lineHeight * static_cast<float>(m_lines.size());
  float top = 0.0f;
  switch (label.GetVerticalAlignment()) {
    case Label::VerticalAlignment::TOP: break;
    case Label::VerticalAlignment::MIDDLE: top += (rect.height - total) * 0.5f; break;
    case Label::VerticalAlignment::BOTTOM: top += rect.height - total; break;
  }
  for (std::size_t l = 0; l < m_lines.size(); ++l) {
    const Line& line = m_lines[l];
    const std::size_t end = l + 1 < m_lines.size() ? m_lines[l + 1].first : m_glyphs.size();
    float left = 0.0f;
    switch (label.GetHorizontalAlignment()) {
      case Label::HorizontalAlignment::LEFT: break;
      case Label::HorizontalAlignment::CENTER: left += (rect.width - line.width) * 0.5f; break;
      case Label::HorizontalAlignment::RIGHT: left += rect.width - line.width; break;
    }
    const float lineTop = top + lineHeight * static_cast<float>(l);
    for (std::size_t i = line.first; i < end; ++i) {
      const PlacedGlyph& placed = m_glyphs[i];
      const GlGlyphAtlas::Glyph& glyph = *placed.glyph;
      // Glyphs without a picture, and fully transparent ones, need no quad; their advance has
      // already moved the pen.
      if (glyph.width <= 0.0f || placed.a <= 0.0f) continue;
      layout.quads.push_back({left + placed.x, lineTop, glyph.width * placed.scale, glyph.height * placed.scale, glyph.u0,
                              glyph.v0, glyph.u1, glyph.v1, placed.r, placed.g, placed.b, placed.a});
    }
  }
}

void GlUiRenderer::AddQuad(float x, float y, float width, float height, float u0, float v0, float u1, float v1, const Color& color,
                           float radius, bool shaped) {
  if (m_vertices.size() + 4 > MAX_QUADS * 4) Flush();
  const float hw = shaped ? width * 0.5f : UNSHAPED_HALF;
  const float hh = shaped ? height * 0.5f : UNSHAPED_HALF;
  const float sx = width * 0.5f;
  const float sy = height * 0.5f;
  // Corners run top left, top right, bottom right, bottom left, as the index buffer expects. The
  // signed half sizes interpolate to each pixel's offset from the centre.
  m_vertices.push_back({x, y, u0, v0, color.r, color.g, color.b, color.a, -sx, -sy, hw, hh, radius});
  m_vertices.push_back({x + width, y, u1, v0, color.r, color.g, color.b, color.a, sx, -sy, hw, hh, radius});
  m_vertices.push_back({x + width, y + height, u1, v1, color.r, color.g, color.b, color.a, sx, sy, hw, hh, radius});
  m_vertices.push_back({x, y + height, u0, v1, color.r, color.g, color.b, color.a, -sx, sy, hw, hh, radius});
}

void GlUiRenderer::SetClip(const Rect& clip) {
  if (clip == m_clip) return;
  Flush();
  m_clip = clip;
  // GL counts scissor rows from the bottom: on a height of 600, a clip from y = 100 to 150 starts
  // at 450.
  glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(static_cast<float>(m_height) - clip.YMax()),
            static_cast<GLsizei>(clip.width + 0.5f), static_cast<GLsizei>(clip.height + 0.5f));
  if (m_stats) m_stats->stateChanges += 1;
}

// Writes to whichever array buffer is bound and draws with the current program and vertex array,
// so it relies on the state Draw has set.
void GlUiRenderer::Flush() {
  if (m_vertices.empty()) return;
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data());
  const auto quads = static_cast<GLsizei>(m_vertices.size() / 4);
  glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
  if (m_stats) {
    m_stats->drawCalls += 1;
    m_stats->quads += static_cast<std::uint32_t>(quads);
  }
  m_vertices.clear();
}

}  // namespace engine::gl
