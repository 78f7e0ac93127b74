#pragma once
// Gathers one frame's drawing without touching the GPU: for every enabled camera in depth order, the live
// renderers it sees (its culling mask, inside its view), as instances grouped into runs of one mesh. Opaque
// meshes come first, grouped by mesh; then translucent meshes, sprites and lines, lower sorting order first
// and farther first. All storage is kept from frame to frame: a steady frame allocates nothing.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/scene_lighting.h"

namespace nock {

class MeshRenderer;
class SpriteRenderer;
class LineRenderer;

// What the shader needs per drawn thing; the layout of the GPU's instance buffer.
struct DrawInstance {
  glm::mat4 model;
  glm::vec3 normal0, normal1, normal2;  // columns of the normal matrix
  glm::vec4 color;
  glm::vec4 params;  // x: lit (1) or flat (0); y: shape 0 full, 1 circle, 2 ring; z: ring hole / outer radius
};

struct DrawRun {
  const Mesh* mesh = nullptr;  // null: a line, drawn from the line vertices as a strip
  uint32_t firstInstance = 0, instanceCount = 0;
  uint32_t firstLineVertex = 0, lineVertexCount = 0;
  bool translucent = false;
  bool cullBackFaces = true;
};

struct CameraPass {
  const Camera* camera = nullptr;
  glm::mat4 viewProjection{1.f};
  glm::mat4 skyInverse{1.f};  // clip position to world direction, for the sky gradient
  glm::vec3 eye{0.f};
  glm::ivec4 pixels{0};       // x, y, width, height in the drawable
  Camera::ClearFlags clear = Camera::ClearFlags::Sky;
  glm::vec4 background{0.f};
  uint32_t firstRun = 0, runCount = 0;
};

class DrawCollector {
 public:
  DrawCollector();
  // Reads the cameras and renderers as they stand, for a screen of Screen::size().
  void collect();

  const std::vector<CameraPass>& passes() const { return passes_; }
  const std::vector<DrawRun>& runs() const { return runs_; }
  const std::vector<DrawInstance>& instances() const { return instances_; }
  const std::vector<MeshVertex>& lineVertices() const { return lineVertices_; }
  const Lighting& lighting() const { return lighting_; }

 private:
  struct Prepared {
    glm::mat4 model;
    glm::vec3 center;
    float radius;
    uint32_t layerBit;
    const void* source;  // MeshRenderer or SpriteRenderer
  };
  struct Item {
    int order;
    float depth;
    uint32_t kind;   // 0 mesh, 1 sprite, 2 line
    uint32_t index;  // into the prepared list of its kind, or the line list
    uint32_t meshId;
  };

  void prepare();
  void collectCamera(const Camera& cam);
  void emitMesh(const Prepared& p, bool translucent);
  void emitSprite(const Prepared& p);
  void emitLine(const LineRenderer& line, const CameraPass& pass, const Camera& cam);
  void addInstance(const DrawInstance& inst, const Mesh* mesh, bool translucent, bool cull);

  std::vector<const Camera*> cameras_;
  std::vector<Prepared> meshes_, sprites_;
  std::vector<Item> opaque_, translucent_;
  std::vector<CameraPass> passes_;
  std::vector<DrawRun> runs_;
  std::vector<DrawInstance> instances_;
  std::vector<MeshVertex> lineVertices_;
  Lighting lighting_;
  glm::mat3 axes_{1.f};  // the drawn camera's right, up and forward
  size_t passFirstRun_ = 0;
};

}  // namespace nock
