#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

namespace {
const char* VersionLine() {
  return IsDesktopGl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(GLenum kind, const char* body, const char* defines, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  // GLSL wants the version line before any other code, so the bodies must not carry one of their
  // own.
  const char* parts[] = {VersionLine(), defines, body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
  glDeleteShader(shader);
  return 0;
}
}  // namespace

GlProgram::~GlProgram() {
  if (m_program) glDeleteProgram(m_program);
}

bool GlProgram::Build(const char* vertexBody, const char* fragmentBody, std::string& error, const char* defines) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, defines, error);
  if (!vertex) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, defines, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only flagged here; GL frees it when the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    return false;
  }
  m_program = program;
  return true;
}

}  // namespace engine::gl
