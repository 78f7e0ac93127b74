/*
 * Compiles a vertex and a fragment source, links them and keeps the program's id, which needs a
 * current context for building and for freeing.
 */
#include "platform/render/gl_program.h"

#include <string>

#include "engine/log.h"
#include "platform/render/gl_context.h"

namespace nock {

namespace {
// The driver's message about a shader or a program that failed.
template <class GetLog>
std::string infoLog(GLuint id, GetLog getLog) {
  // OpenGL cuts a longer message to fit and ends it with a null.
  char buf[2048] = {};
  getLog(id, sizeof buf, nullptr, buf);
  return buf;
}

GLuint compile(const char* name, GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  // OpenGL joins the strings in order, so the preamble's version line comes first.
  const char* parts[] = {glcontext::shaderPreamble(), source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    logLine(std::string("Shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
            " does not compile: " + infoLog(s, glGetShaderInfoLog));
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
  // Both stages compile before either is checked, so one attempt logs the errors of both.
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // An attached shader is only marked here; it goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    logLine(std::string("Shader ") + name + " does not link: " + infoLog(program_, glGetProgramInfoLog));
    glDeleteProgram(program_);
    // Back to 0, so that id() names no program and the destructor skips it.
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace nock
