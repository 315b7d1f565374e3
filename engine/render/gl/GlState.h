#pragma once
// GlState: the context state the renderers set during a frame, set only through it. A setter issues
// its GL call only when the value differs from what the context holds, and counts each call it
// issues (uniform uploads and a vertex array's attribute pointers, which belong to a program or an
// array and are not kept here, always), so a frame's count of state changes is what reached the
// driver. Between frames other code touches the context (the glyph atlas's uploads, a screenshot's
// read, the window), so Forget at the start of a frame: the first setting of each value is issued
// again. Plain values; no allocation.
#include "engine/render/gl/GlApi.h"

#include <cstdint>

namespace engine::gl {

class GlState {
public:
  enum class Capability { BLEND, DEPTH_TEST, CULL_FACE, SCISSOR_TEST };

  void Forget();                                  // every value unknown, the count back to 0
  std::uint32_t Changes() const { return m_changes; }  // calls issued since Forget

  void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
  void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
  void ClearColor(float r, float g, float b, float a);
  void Set(Capability capability, bool on);
  void BlendFunc(GLenum source, GLenum destination);
  void DepthFunc(GLenum function);
  void DepthMask(bool write);
  void CullFace(GLenum face);
  void FrontFace(GLenum winding);
  void UseProgram(GLuint program);
  void BindVertexArray(GLuint vertexArray);
  void BindArrayBuffer(GLuint buffer);
  void ActiveTexture(GLenum unit);
  void BindTexture2D(GLuint texture);  // on the active unit

  // Issued and counted every time.
  void Uniform(GLint location, float x, float y);
  void Uniform(GLint location, float x, float y, float z);
  void Uniform(GLint location, float x, float y, float z, float w);
  void UniformMatrix4(GLint location, const float* columns);
  void VertexAttribPointer(GLuint location, GLint size, GLsizei stride, const void* offset);  // floats of the bound buffer

private:
  // One kept value: known once set since the last Forget.
  template <class Value>
  struct Kept {
    Value value{};
    bool known = false;
    // Whether `wanted` must be issued; keeps it as the context's value.
    bool Change(const Value& wanted) {
      if (known && value == wanted) return false;
      value = wanted;
      known = true;
      return true;
    }
  };
  struct Box {
    GLint x, y;
    GLsizei width, height;
    bool operator==(const Box&) const = default;
  };
  struct Rgba {
    float r, g, b, a;
    bool operator==(const Rgba&) const = default;
  };
  struct Blend {
    GLenum source, destination;
    bool operator==(const Blend&) const = default;
  };

  static constexpr int CAPABILITY_COUNT = 4;

  std::uint32_t m_changes = 0;
  Kept<Box> m_viewport;
  Kept<Box> m_scissor;
  Kept<Rgba> m_clearColor;
  Kept<bool> m_capabilities[CAPABILITY_COUNT];
  Kept<Blend> m_blend;
  Kept<GLenum> m_depthFunc;
  Kept<bool> m_depthMask;
  Kept<GLenum> m_cullFace;
  Kept<GLenum> m_frontFace;
  Kept<GLuint> m_program;
  Kept<GLuint> m_vertexArray;
  Kept<GLuint> m_arrayBuffer;
  Kept<GLenum> m_activeTexture;
  Kept<GLuint> m_texture2D;  // of the active unit; the renderers use one
};

}  // namespace engine::gl
