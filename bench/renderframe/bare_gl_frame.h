#pragma once
// The baseline: SDL2 and OpenGL 3.3 with nothing of the game in between. Its own window and context (the
// game's pixel format: depth, multisampling, no vsync), the game's shader sources compiled by hand, the
// captured meshes in static buffers, and per frame exactly the captured draws: per camera its viewport,
// clear, one instanced draw per run and the sky after the opaque ones, then the interface's batches,
// streaming the instance, line and interface data each frame as any program drawing a live scene must.
#include <SDL.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "captured_frame.h"

namespace nock::bench {

class BareGlFrame {
 public:
  // False, with the reason, when SDL or the context will not start.
  bool open(const CapturedFrame& frame, int width, int height, int samples, std::string& error);
  ~BareGlFrame();
  void makeCurrent();
  // One frame: draws, shows it, and waits for the GL to finish it.
  void frame();
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vao {
    GLuint vao = 0;
    GLsizei count = 0;
  };
  GLuint program(const char* vs, const char* fs, std::string& error);
  void stream(GLuint buffer, GLenum target, const void* data, size_t bytes);

  const CapturedFrame* frame_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;
  GLuint world_ = 0, sky_ = 0, ui_ = 0;
  GLint uViewProjection_ = -1, uEye_ = -1, uSunDirection_ = -1, uSunColor_ = -1, uAmbient_ = -1, uFogMode_ = -1,
        uFogColor_ = -1, uFog_ = -1, uSkyInverse_ = -1, uTop_ = -1, uHorizon_ = -1, uGround_ = -1, uScreen_ = -1,
        uTexture_ = -1;
  std::vector<GLuint> meshBuffers_;
  std::vector<std::vector<Vao>> runVaos_;  // per pass, per run: the mesh with the run's instances
  GLuint instances_ = 0, lines_ = 0, uiVertices_ = 0, uiIndices_ = 0, skyVao_ = 0, uiVao_ = 0;
  GLuint white_ = 0, atlas_ = 0;
  int drawCalls_ = 0;
};

}  // namespace nock::bench
