#pragma once
// GlPrimitiveMeshes: the unit shapes every MeshRenderer draws (cube, sphere, cylinder, quad), each
// centred on the origin and one unit across, with normals, made once at start in one vertex buffer
// and one index buffer. Every triangle of the closed shapes (cube, sphere, cylinder) winds clockwise
// seen from outside, as faces wind in the world's left-handed axes (x right, y up, z forward): drawn
// through a view they are front faces (GL_CW) exactly where their outside faces the eye, so a solid
// shape may cull its back faces and draw the same pixels. The quad's one side faces -Z. Each shape has its vertex array, which also reads per-instance attributes
// from the instance buffer the scene renderer hands in. Made at start; never during a run.
#include "engine/render/gl/GlApi.h"

#include <array>
#include <cstddef>

#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlState.h"

namespace engine::gl {

class GlPrimitiveMeshes {
public:
  static constexpr std::size_t SHAPE_COUNT = 4;  // PrimitiveMesh's values

  struct Shape {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
    std::size_t firstIndex = 0;  // into the shared index buffer
  };

  GlPrimitiveMeshes() = default;
  GlPrimitiveMeshes(const GlPrimitiveMeshes&) = delete;
  GlPrimitiveMeshes& operator=(const GlPrimitiveMeshes&) = delete;
  ~GlPrimitiveMeshes();

  // Builds the shapes; their vertex arrays read instances from `instanceBuffer` (see
  // BindInstances for its layout).
  void Create(GLuint instanceBuffer);
  const Shape& Get(PrimitiveMesh mesh) const { return m_shapes[static_cast<std::size_t>(mesh)]; }
  // Points the instance attributes (locations 2-5) of the bound vertex array at instance `first`
  // of the instance buffer (bound as the array buffer): position + mode, rotation quaternion, scale,
  // colour (15 floats each: 4, 4, 3, 4).
  static void BindInstances(std::size_t first, GlState& gl);
  static constexpr std::size_t INSTANCE_FLOATS = 15;

private:
  std::array<Shape, SHAPE_COUNT> m_shapes{};
  GLuint m_vertexBuffer = 0;
  GLuint m_indexBuffer = 0;
};

}  // namespace engine::gl
