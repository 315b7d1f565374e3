/*
 * Turns UI draw commands into blended, textured triangles. Draw first settles the sprite pictures
 * and font metrics, then sets the GL state; DrawList turns commands into clip changes or quads,
 * which AddQuad appends to m_vertices and Flush sends. Depth testing is off, so later quads blend
 * over earlier ones and the batch has to keep command order. The helpers rely on m_gl, m_stats and
 * the size that Draw stores, and on the buffers Create made.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include <algorithm>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteShapes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

namespace engine::gl {

namespace {
constexpr float UNSHAPED_HALF = 1.0e6f;  // a text quad's shape: never clipped by its own corners

// Maps pixels to clip space and flips y, which points up in GL: on an 800 x 600 screen (200, 150)
// becomes (-0.5, 0.5). Interpolating aShape gives each fragment its own offset from the
// rectangle's centre.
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

// Computes the signed distance to a rounded rectangle, negative inside, and fades alpha over one
// pixel around the edge. For half size (50, 20) and radius 10, the point (50, 0) gives q = (10,
// -10), distance 0 and coverage 0.5; the centre gives -20, clamped to full coverage. The atlas's
// red channel multiplies this, so glyphs and pictures bring their own mask.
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

}  // namespace

// Deleting needs the context that made these objects to be current.
GlUiRenderer::~GlUiRenderer() {
  if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
  if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
  if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
}

bool GlUiRenderer::Create(const FontFiles& fonts, std::string& error) {
  if (!m_program.Build(VERTEX_SHADER, FRAGMENT_SHADER, error)) return false;
  if (!m_atlas.Create(fonts, error)) return false;
  m_screen = m_program.Uniform("uScreen");
  // glUniform1i writes to the program in use, hence the bind. The program keeps the value, so unit
  // 0 is set once here and Draw only has to bind the atlas to GL_TEXTURE0.
  glUseProgram(m_program.Id());
  glUniform1i(m_program.Uniform("uAtlas"), 0);

  // Two triangles per quad sharing the diagonal from corner 0 to corner 2: quad 1 uses vertices 4,
  // 5, 6 and 4, 6, 7. The pattern never changes, so one static buffer serves every batch.
  std::vector<std::uint32_t> indices;
  indices.reserve(MAX_QUADS * 6);
  for (std::uint32_t quad = 0; quad < MAX_QUADS; ++quad) {
    const std::uint32_t v = quad * 4;
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glGenVertexArrays(1, &m_vertexArray);
  // The vertex array has to be bound first, because it records the element buffer binding and the
  // attribute pointers set below.
  glBindVertexArray(m_vertexArray);
  glGenBuffers(1, &m_indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m_vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MAX_QUADS * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  constexpr GLsizei STRIDE = sizeof(Vertex);
  const auto at = [](std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  // Floats per attribute, in the order of Vertex's fields and the shader's locations; they add up
  // to its 13 floats, with offsets 0, 2, 4, 8 and 12. Changing Vertex means changing all three.
  const GLint sizes[] = {2, 2, 4, 4, 1};
  std::size_t offset = 0;
  for (GLuint location = 0; location < 5; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, STRIDE, at(offset));
    offset += static_cast<std::size_t>(sizes[location]);
  }
  glBindVertexArray(0);
  m_vertices.reserve(MAX_QUADS * 4);
  return true;
}

void GlUiRenderer::Draw(const Scene& scene, int width, int height, GlState& gl, GlStats& stats) {
  // Done before the state below is set and before any quad needs a sprite's box, and even when the
  // scene has no UI.
  TakeSprites(scene);
  UISystem* ui = UISystem::Of(scene);
  if (!ui || width <= 0 || height <= 0) return;
  ui->SetFontMetrics(m_atlas);  // labels are laid out with the glyphs drawn
  const std::span<const UIDrawList> lists = ui->DrawLists();
  if (lists.empty()) return;
  m_gl = &gl;
  m_stats = &stats;
  m_width = width;
  m_height = height;
  gl.Viewport(0, 0, width, height);
  gl.UseProgram(m_program.Id());
  gl.Uniform(m_screen, static_cast<float>(width), static_cast<float>(height));
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture2D(m_atlas.Texture());
  gl.BindVertexArray(m_vertexArray);
  gl.BindArrayBuffer(m_vertexBuffer);
  gl.Set(GlState::Capability::DEPTH_TEST, false);
  gl.Set(GlState::Capability::BLEND, true);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Set(GlState::Capability::SCISSOR_TEST, true);
  // No real clip equals this one, so the SetClip below always issues the scissor. Without it, a
  // last frame that ended on the full window would make SetClip return early.
  m_clip = {-1.0f, -1.0f, 0.0f, 0.0f};
  SetClip({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
  for (const UIDrawList& list : lists) DrawList(list);
  Flush();
  // The scissor limits glClear too, so leaving it on would crop a later clear.
  gl.Set(GlState::Capability::SCISSOR_TEST, false);
  gl.BindVertexArray(0);
  m_gl = nullptr;
  m_stats = nullptr;
}

void GlUiRenderer::DrawList(const UIDrawList& list) {
  const GlGlyphAtlas::Box white{m_atlas.WhiteU(), m_atlas.WhiteU(), m_atlas.WhiteU(), m_atlas.WhiteU()};
  const std::span<const UIDrawList::Glyph> glyphs = list.Glyphs();
  for (const UIDrawList::Command& command : list.Commands()) {
    const Rect& rect = command.rect;
    switch (command.kind) {
      case UIDrawList::CommandKind::CLIP: SetClip(rect); break;
      case UIDrawList::CommandKind::RECT: AddQuad(rect.x, rect.y, rect.width, rect.height, white, command.color, command.radius, true); break;
      case UIDrawList::CommandKind::SPRITE: {
        // The picture keeps its square shape, centred: in a 60 x 40 rectangle the side is 40 and x
        // moves right by 10.
        const float side = std::min(rect.width, rect.height);
        if (command.sprite < m_spriteBoxes.size()) {
          AddQuad(rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side, m_spriteBoxes[command.sprite],
                  command.color, 0.0f, false);
        } else {
          // A radius of half the shorter side rounds a square into a disc: 40 x 40 gets radius 20.
          AddQuad(rect.x, rect.y, rect.width, rect.height, white, command.color, side * 0.5f, true);  // no room for pictures
        }
        break;
      }
      case UIDrawList::CommandKind::GLYPHS:
        for (const UIDrawList::Glyph& glyph : glyphs.subspan(command.firstGlyph, command.glyphCount)) {
          AddQuad(glyph.x, glyph.y, glyph.width, glyph.height, m_atlas.BoxOf(glyph.glyph), glyph.color, 0.0f, false);
        }
        break;
    }
  }
}

void GlUiRenderer::TakeSprites(const Scene& scene) {
  const SpriteShapes* sprites = scene.GetSystem<SpriteShapes>();
  // 0 stands for no sprites and is also the initial stamp, so a scene without them returns at
  // once, unless an earlier set has to be dropped.
  const std::uint64_t stamp = sprites ? sprites->Stamp() : 0;
  if (stamp == m_spritesStamp) return;
  // A new scene's set: rasterised once, before its first frame is drawn.
  m_spritesStamp = stamp;
  m_spriteBoxes.clear();
  if (!sprites) return;
  // Sized up front and not grown later, so the pointers collected in placed stay valid. Both
  // follow sprite order, which lets a command's sprite number index m_spriteBoxes.
  std::vector<std::vector<std::uint8_t>> masks(sprites->Sprites().size());
  std::vector<const std::vector<std::uint8_t>*> placed;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    SpriteShapes::Rasterise(sprites->Sprites()[i], SPRITE_PIXELS, masks[i]);
    placed.push_back(&masks[i]);
  }
  if (!m_atlas.PlaceSprites(placed, SPRITE_PIXELS, m_spriteBoxes)) {
    // Empty boxes send every sprite down DrawList's disc path. The stamp is already stored, so a
    // failed set is neither tried nor logged again each frame.
    m_spriteBoxes.clear();
    Log::Error("the sprites' pictures do not fit in the glyph atlas: images draw as discs");
  }
}

void GlUiRenderer::AddQuad(float x, float y, float width, float height, const GlGlyphAtlas::Box& box, const Color& color,
                           float radius, bool shaped) {
  const float u0 = box.u0, v0 = box.v0, u1 = box.u1, v1 = box.v1;
  // Flushes before the quad that would not fit, keeping all four of its corners in one batch and
  // the vertices within the buffer's 65536.
  if (m_vertices.size() + 4 > MAX_QUADS * 4) Flush();
  const float hw = shaped ? width * 0.5f : UNSHAPED_HALF;
  const float hh = shaped ? height * 0.5f : UNSHAPED_HALF;
  const float sx = width * 0.5f;
  const float sy = height * 0.5f;
  m_vertices.push_back({x, y, u0, v0, color.r, color.g, color.b, color.a, -sx, -sy, hw, hh, radius});
  m_vertices.push_back({x + width, y, u1, v0, color.r, color.g, color.b, color.a, sx, -sy, hw, hh, radius});
  m_vertices.push_back({x + width, y + height, u1, v1, color.r, color.g, color.b, color.a, sx, sy, hw, hh, radius});
  m_vertices.push_back({x, y + height, u0, v1, color.r, color.g, color.b, color.a, -sx, sy, hw, hh, radius});
}

void GlUiRenderer::SetClip(const Rect& clip) {
  if (clip == m_clip) return;
  // Quads already batched belong to the old clip, so they have to be drawn before the scissor
  // moves.
  Flush();
  m_clip = clip;
  // GL measures the scissor from the bottom left: in a window 600 high, a clip from y 100 to 150
  // starts at 450. Adding 0.5 rounds the size to the nearest pixel.
  m_gl->Scissor(static_cast<GLint>(clip.x), static_cast<GLint>(static_cast<float>(m_height) - clip.YMax()),
                static_cast<GLsizei>(clip.width + 0.5f), static_cast<GLsizei>(clip.height + 0.5f));
}

void GlUiRenderer::Flush() {
  if (m_vertices.empty()) return;
  // Writes to whichever array buffer is bound, so m_vertexBuffer must stay bound throughout Draw.
  // Draws already issued keep the data they were given, which makes reusing offset 0 correct.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data());
  const auto quads = static_cast<GLsizei>(m_vertices.size() / 4);
  glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
  if (m_stats) {
    m_stats->drawCalls += 1;
    m_stats->quads += static_cast<std::uint32_t>(quads);
  }
  // Keeps the capacity, so the next batch fills without allocating.
  m_vertices.clear();
}

}  // namespace engine::gl
