/*
 * Filters GL state calls through a shadow copy of the context. A filtered setter hands the wanted
 * value to its Kept entry, whose Change stores it and tells whether the GL call is needed; an
 * unneeded one returns before the call and the count. Uniform uploads and attribute pointers skip
 * that test and go straight to the driver. They act on the program, vertex array and buffer bound
 * at that moment, so the binds have to come first.
 */
#include "engine/render/gl/GlState.h"

namespace engine::gl {

namespace {
GLenum ToGl(GlState::Capability capability) {
  switch (capability) {
    case GlState::Capability::BLEND: return GL_BLEND;
    case GlState::Capability::DEPTH_TEST: return GL_DEPTH_TEST;
    case GlState::Capability::CULL_FACE: return GL_CULL_FACE;
    case GlState::Capability::SCISSOR_TEST: return GL_SCISSOR_TEST;
  }
  // Reached only by a value outside the enum; the switch returns for each enumerator.
  return GL_BLEND;
}
}  // namespace

// A fresh object has every known flag false, so even UseProgram(0), equal to the default value, is
// issued next time.
void GlState::Forget() { *this = GlState(); }

void GlState::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (!m_viewport.Change({x, y, width, height})) return;
  glViewport(x, y, width, height);
  ++m_changes;
}

void GlState::Scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (!m_scissor.Change({x, y, width, height})) return;
  glScissor(x, y, width, height);
  ++m_changes;
}

void GlState::ClearColor(float r, float g, float b, float a) {
  if (!m_clearColor.Change({r, g, b, a})) return;
  glClearColor(r, g, b, a);
  ++m_changes;
}

// The enumerator is the index into m_capabilities, so a new one needs a larger CAPABILITY_COUNT as
// well as a case in ToGl.
void GlState::Set(Capability capability, bool on) {
  if (!m_capabilities[static_cast<int>(capability)].Change(on)) return;
  if (on) glEnable(ToGl(capability));
  else glDisable(ToGl(capability));
  ++m_changes;
}

void GlState::BlendFunc(GLenum source, GLenum destination) {
  if (!m_blend.Change({source, destination})) return;
  glBlendFunc(source, destination);
  ++m_changes;
}

void GlState::DepthFunc(GLenum function) {
  if (!m_depthFunc.Change(function)) return;
  glDepthFunc(function);
  ++m_changes;
}

// The mask also governs depth clears: with writing off, glClear leaves the depth buffer as it was.
void GlState::DepthMask(bool write) {
  if (!m_depthMask.Change(write)) return;
  glDepthMask(write ? GL_TRUE : GL_FALSE);
  ++m_changes;
}

void GlState::CullFace(GLenum face) {
  if (!m_cullFace.Change(face)) return;
  glCullFace(face);
  ++m_changes;
}

void GlState::FrontFace(GLenum winding) {
  if (!m_frontFace.Change(winding)) return;
  glFrontFace(winding);
  ++m_changes;
}

void GlState::UseProgram(GLuint program) {
  if (!m_program.Change(program)) return;
  glUseProgram(program);
  ++m_changes;
}

void GlState::BindVertexArray(GLuint vertexArray) {
  if (!m_vertexArray.Change(vertexArray)) return;
  glBindVertexArray(vertexArray);
  ++m_changes;
}

void GlState::BindArrayBuffer(GLuint buffer) {
  if (!m_arrayBuffer.Change(buffer)) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  ++m_changes;
}

void GlState::ActiveTexture(GLenum unit) {
  if (!m_activeTexture.Change(unit)) return;
  glActiveTexture(unit);
  m_texture2D = {};  // the binding kept was another unit's
  ++m_changes;
}

void GlState::BindTexture2D(GLuint texture) {
  if (!m_activeTexture.known) m_texture2D = {};  // which unit it lands on is unknown: issue it
  if (!m_texture2D.Change(texture)) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  ++m_changes;
}

void GlState::Uniform(GLint location, float x, float y) {
  glUniform2f(location, x, y);
  ++m_changes;
}

void GlState::Uniform(GLint location, float x, float y, float z) {
  glUniform3f(location, x, y, z);
  ++m_changes;
}

void GlState::Uniform(GLint location, float x, float y, float z, float w) {
  glUniform4f(location, x, y, z, w);
  ++m_changes;
}

// Reads 16 floats, column after column; GL_FALSE means they are not transposed.
void GlState::UniformMatrix4(GLint location, const float* columns) {
  glUniformMatrix4fv(location, 1, GL_FALSE, columns);
  ++m_changes;
}

// GL records the buffer bound to GL_ARRAY_BUFFER in the bound vertex array, so a later
// BindArrayBuffer does not redirect this attribute.
void GlState::VertexAttribPointer(GLuint location, GLint size, GLsizei stride, const void* offset) {
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, offset);
  ++m_changes;
}

}  // namespace engine::gl
