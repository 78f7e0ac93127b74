#pragma once
// A linked OpenGL shader program from vertex and fragment source; compile and link errors go to the log.
#include <epoxy/gl.h>

namespace nock {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool build(const char* name, const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return program_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace nock
