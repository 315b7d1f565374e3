#include "engine/render/gl/GlPrimitiveMeshes.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::gl {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr int ROUND_SEGMENTS = 20;  // around a sphere or a cylinder
constexpr int SPHERE_RINGS = 12;

struct Vertex {
  float position[3];
  float normal[3];
};

struct Builder {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(float px, float py, float pz, float nx, float ny, float nz) {
    vertices.push_back({{px, py, pz}, {nx, ny, nz}});
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  // Corners in order around the face; the triangles wind as they come.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
  }
};

void AddCube(Builder& out) {
  // One face per axis and sign, four vertices each so that every face has its own normal.
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      std::uint32_t corner[4];
      const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
      const float vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int i = 0; i < 4; ++i) {
        float p[3];
        float n[3] = {0.0f, 0.0f, 0.0f};
        p[axis] = 0.5f * static_cast<float>(sign);
        p[u] = us[i];
        p[v] = vs[i];
        n[axis] = static_cast<float>(sign);
        corner[i] = out.Add(p[0], p[1], p[2], n[0], n[1], n[2]);
      }
      // Round the face the other way on the negative side: clockwise seen from outside on both.
      if (sign < 0) out.Quad(corner[0], corner[3], corner[2], corner[1]);
      else out.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
  }
}

// Rows of vertices run from the top pole to the bottom one, 13 rows of 21; the last vertex of a
// row repeats the position of the first and closes the seam.
void AddSphere(Builder& out) {
  const std::uint32_t first = static_cast<std::uint32_t>(out.vertices.size());
  for (int ring = 0; ring <= SPHERE_RINGS; ++ring) {
    const float theta = PI * static_cast<float>(ring) / SPHERE_RINGS;
    for (int segment = 0; segment <= ROUND_SEGMENTS; ++segment) {
      const float phi = 2.0f * PI * static_cast<float>(segment) / ROUND_SEGMENTS;
      const float x = std::sin(theta) * std::cos(phi);
      const float y = std::cos(theta);
      const float z = std::sin(theta) * std::sin(phi);
      out.Add(x * 0.5f, y * 0.5f, z * 0.5f, x, y, z);
    }
  }
  const std::uint32_t row = ROUND_SEGMENTS + 1;
  for (std::uint32_t ring = 0; ring < SPHERE_RINGS; ++ring) {
    for (std::uint32_t segment = 0; segment < ROUND_SEGMENTS; ++segment) {
      // With first 0, ring 1 and segment 2, a is 23 and the vertex below it 44. At the top pole a
      // and a + 1 coincide, so one of the quad's two triangles has no area there.
      const std::uint32_t a = first + ring * row + segment;
      out.Quad(a, a + 1, a + row + 1, a + row);
    }
  }
}

void AddCylinder(Builder& out) {
  for (int segment = 0; segment < ROUND_SEGMENTS; ++segment) {
    const float a0 = 2.0f * PI * static_cast<float>(segment) / ROUND_SEGMENTS;
    const float a1 = 2.0f * PI * static_cast<float>(segment + 1) / ROUND_SEGMENTS;
    const float x0 = std::cos(a0), z0 = std::sin(a0), x1 = std::cos(a1), z1 = std::sin(a1);
    out.Quad(out.Add(x0 * 0.5f, -0.5f, z0 * 0.5f, x0, 0, z0), out.Add(x0 * 0.5f, 0.5f, z0 * 0.5f, x0, 0, z0),
             out.Add(x1 * 0.5f, 0.5f, z1 * 0.5f, x1, 0, z1), out.Add(x1 * 0.5f, -0.5f, z1 * 0.5f, x1, 0, z1));
    for (int cap = -1; cap <= 1; cap += 2) {
      const float y = 0.5f * static_cast<float>(cap);
      const float n = static_cast<float>(cap);
      const std::uint32_t centre = out.Add(0, y, 0, 0, n, 0);
      const std::uint32_t p0 = out.Add(x0 * 0.5f, y, z0 * 0.5f, 0, n, 0);
      const std::uint32_t p1 = out.Add(x1 * 0.5f, y, z1 * 0.5f, 0, n, 0);
      if (cap < 0) out.indices.insert(out.indices.end(), {centre, p0, p1});
      else out.indices.insert(out.indices.end(), {centre, p1, p0});
    }
  }
}

void AddQuad(Builder& out) {
  // In the XY plane, facing -Z: towards a camera that looks along +Z.
  out.Quad(out.Add(-0.5f, -0.5f, 0, 0, 0, -1), out.Add(0.5f, -0.5f, 0, 0, 0, -1), out.Add(0.5f, 0.5f, 0, 0, 0, -1),
           out.Add(-0.5f, 0.5f, 0, 0, 0, -1));
}
}  // namespace

GlPrimitiveMeshes::~GlPrimitiveMeshes() {
  for (Shape& shape : m_shapes) {
    if (shape.vertexArray) glDeleteVertexArrays(1, &shape.vertexArray);
  }
  if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
  if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
}

void GlPrimitiveMeshes::BindInstances(std::size_t first, GlState& gl) {
  constexpr GLsizei STRIDE = INSTANCE_FLOATS * sizeof(float);
  const std::size_t base = first * STRIDE;
  const auto at = [base](std::size_t floats) { return reinterpret_cast<const void*>(base + floats * sizeof(float)); };
  gl.VertexAttribPointer(2, 4, STRIDE, at(0));
  gl.VertexAttribPointer(3, 4, STRIDE, at(4));
  gl.VertexAttribPointer(4, 3, STRIDE, at(8));
  gl.VertexAttribPointer(5, 4, STRIDE, at(11));
}

void GlPrimitiveMeshes::Create(GLuint instanceBuffer) {
  Builder builder;
  void (*const makers[SHAPE_COUNT])(Builder&) = {AddCube, AddSphere, AddCylinder, AddQuad};
  std::array<std::uint32_t, SHAPE_COUNT> firstVertex{};
  for (std::size_t i = 0; i < SHAPE_COUNT; ++i) {
    const std::size_t indexStart = builder.indices.size();
    firstVertex[i] = static_cast<std::uint32_t>(builder.vertices.size());
    const std::size_t vertexStart = builder.vertices.size();
    makers[i](builder);
    // Indices are local to each shape: its vertex array points at its own first vertex.
    for (std::size_t k = indexStart; k < builder.indices.size(); ++k) builder.indices[k] -= static_cast<std::uint32_t>(vertexStart);
    m_shapes[i].firstIndex = indexStart;
    m_shapes[i].indexCount = static_cast<GLsizei>(builder.indices.size() - indexStart);
  }

  glGenBuffers(1, &m_vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(builder.vertices.size() * sizeof(Vertex)), builder.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m_indexBuffer);
  for (std::size_t i = 0; i < SHAPE_COUNT; ++i) {
    Shape& shape = m_shapes[i];
    glGenVertexArrays(1, &shape.vertexArray);
    glBindVertexArray(shape.vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    if (i == 0) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(builder.indices.size() * sizeof(std::uint32_t)),
                   builder.indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    const std::size_t base = firstVertex[i] * sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(base));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(base + 3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint location = 2; location <= 5; ++location) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
    }
    GlState setUp;  // outside any frame: the frame's state forgets what this binds
    BindInstances(0, setUp);
  }
  glBindVertexArray(0);
}

}  // namespace engine::gl
