#pragma once
// GlProgram: one linked shader program, compiled from a vertex and a fragment body. The version
// line is chosen for the context: "#version 330 core" on desktop OpenGL, "#version 300 es" with
// high float precision on OpenGL ES, so that one source serves both. Made at start; never during a run.
#include "engine/render/gl/GlApi.h"

#include <string>

namespace engine::gl {

class GlProgram {
public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links; false with the compiler's log in `error` (the program stays empty).
  // `defines` (lines such as "#define SOLID\n") go after the version line of both shaders, so that
  // one source makes variants.
  bool Build(const char* vertexBody, const char* fragmentBody, std::string& error, const char* defines = "");
  GLuint Id() const { return m_program; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }

private:
  GLuint m_program = 0;
};

}  // namespace engine::gl
