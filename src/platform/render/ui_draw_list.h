#pragma once
// What the interface widgets hand to the renderer each frame: triangles in screen pixels (origin at the
// bottom-left corner), drawn in list order over the 3D scene. Texture 0 is plain white, texture 1 the glyph
// atlas. The widget layer fills the list; the renderer draws it and uploads the atlas when it changed.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace nock {

struct UiVertex {
  glm::vec2 pos;    // pixels from the bottom-left corner of the window
  glm::vec2 uv;     // into the batch's texture; (0, 0) for plain colour
  glm::vec4 color;  // straight (not premultiplied) RGBA
};

struct UiBatch {
  int texture = 0;        // 0: white, 1: glyph atlas (single channel coverage)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct GlyphAtlas {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // one byte of coverage per texel, rows from the top
  uint64_t version = 0;         // bumped whenever pixels change
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  const GlyphAtlas* atlas = nullptr;

  // Keeps the capacity: the steady frame allocates nothing.
  void clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace nock
