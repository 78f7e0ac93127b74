#pragma once
// One frame of the game as plain data: what its renderer was asked to draw (cameras, runs of instanced
// meshes, lines, the interface's triangles and glyph atlas), copied out so that a program with no game in
// it can issue the very same draws.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/draw_collector.h"
#include "platform/render/ui_draw_list.h"

namespace nock::bench {

struct CapturedMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

struct CapturedRun {
  int mesh = -1;  // into CapturedFrame::meshes; -1: a line strip
  uint32_t firstInstance = 0, instanceCount = 0;
  uint32_t firstLineVertex = 0, lineVertexCount = 0;
  bool translucent = false, cullBackFaces = true;
};

struct CapturedPass {
  glm::mat4 viewProjection{1.f}, skyInverse{1.f};
  glm::vec3 eye{0.f};
  glm::ivec4 pixels{0};
  Camera::ClearFlags clear = Camera::ClearFlags::Sky;
  glm::vec4 background{0.f};
  std::vector<CapturedRun> runs;
};

struct CapturedFrame {
  std::vector<CapturedMesh> meshes;
  std::vector<CapturedPass> passes;
  std::vector<DrawInstance> instances;
  std::vector<MeshVertex> lineVertices;
  Lighting lighting;
  std::vector<UiVertex> uiVertices;
  std::vector<uint32_t> uiIndices;
  std::vector<UiBatch> uiBatches;
  int atlasWidth = 0, atlasHeight = 0;
  std::vector<uint8_t> atlasPixels;
  int drawCalls() const;  // as the game counts them: a sky per sky pass, a run each, a batch each
};

CapturedFrame capture(const DrawCollector& frame, const UiDrawList& ui);

}  // namespace nock::bench
