#pragma once
// Appends shapes to the frame's draw list, merging consecutive shapes of one texture into one batch.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/ui_draw_list.h"

namespace nock {

class UiMesh {
 public:
  static constexpr int kWhite = 0;
  static constexpr int kGlyphs = 1;

  explicit UiMesh(UiDrawList& list) : list_(list) {}

  // Corners in pixels, counter-clockwise or clockwise, with their texture coordinates.
  void quad(int texture, const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4], glm::vec4 color);
  // A convex polygon in pixels, filled as a fan from its first point. With a fringe, a one-pixel band around
  // it fades to transparent so curved edges do not look jagged.
  void convex(const glm::vec2* pts, int n, glm::vec4 color, bool fringe);
  // A fan around a centre through the points in order (not closed): a pie cut from a convex shape.
  void fan(glm::vec2 centre, const glm::vec2* pts, int n, glm::vec4 color);

 private:
  // Makes room for a shape's vertices and indices in the current batch of its texture; returns the first
  // new vertex's index. vertex_ and index_ then point at the room to fill.
  uint32_t begin(int texture, int vertexCount, int indexCount);
  void vertex(glm::vec2 pos, glm::vec2 uv, glm::vec4 color) { *vertex_++ = UiVertex{pos, uv, color}; }
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    index_[0] = a;
    index_[1] = b;
    index_[2] = c;
    index_ += 3;
  }
  UiDrawList& list_;
  UiVertex* vertex_ = nullptr;
  uint32_t* index_ = nullptr;
};

}  // namespace nock
