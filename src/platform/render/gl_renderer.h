#pragma once
// The OpenGL backend: draws a collected frame (cameras in order, each with its sky, opaque world and
// translucent world) and then the interface over it, into the current context's back buffer.
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/render_backend.h"

namespace nock {

struct CameraPass;
struct Mesh;
struct UiDrawList;

class GlRenderer final : public RenderBackend {
 public:
  explicit GlRenderer(Window& window) : window_(window) {}
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current OpenGL 3.3 core context.
  bool init(std::string& error);
  void draw(const DrawCollector& frame, const UiDrawList* ui, glm::ivec2 drawable) override;
  void present() override;
  // The back buffer.
  bool readBack(glm::ivec2 size, std::vector<uint8_t>& rgb) override;
  int drawCalls() const override { return drawCalls_; }
  bool headless() const override { return false; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Stream {  // a buffer refilled every frame, grown when it is too small
    GLuint buffer = 0;
    size_t capacity = 0;
  };

  const GpuMesh& gpuMesh(const Mesh& mesh);
  void upload(Stream& s, GLenum target, const void* data, size_t bytes);
  void pointInstances(uint32_t firstInstance);
  void drawSky(const CameraPass& pass, const DrawCollector& frame);
  // sky: the pass clears to the sky, drawn after its opaque runs.
  void drawWorld(const CameraPass& pass, const DrawCollector& frame, bool sky);
  void drawUi(const UiDrawList& ui, glm::ivec2 drawable);

  Window& window_;
  GlProgram world_, sky_, ui_;
  GLint uViewProjection_ = -1, uEye_ = -1, uSunDirection_ = -1, uSunColor_ = -1, uAmbient_ = -1, uFogMode_ = -1,
        uFogColor_ = -1, uFog_ = -1;
  GLint uSkyInverse_ = -1, uTop_ = -1, uHorizon_ = -1, uGround_ = -1;
  GLint uScreen_ = -1, uTexture_ = -1;
  std::vector<GpuMesh> meshes_;  // by mesh id
  Stream instances_, lineVertices_, uiVertices_, uiIndices_;
  GLuint lineVao_ = 0, skyVao_ = 0, uiVao_ = 0;
  GLuint whiteTexture_ = 0, atlasTexture_ = 0;
  uint64_t atlasVersion_ = 0;
  bool atlasLoaded_ = false;
  int drawCalls_ = 0;
};

}  // namespace nock
