/*
 * Appends each shape's vertices and indices to the end of a shared draw list. A shape first calls
 * begin() with its exact counts, then fills that room through the two cursors begin() sets, so
 * counts and writes must match. Shapes with zero alpha or too few points return before begin() and
 * leave no trace in the list.
 */
#include "platform/ui/ui_mesh.h"

#include <glm/geometric.hpp>

namespace nock {

uint32_t UiMesh::begin(int texture, int vertexCount, int indexCount) {
  if (list_.batches.empty() || list_.batches.back().texture != texture) {
    UiBatch b;
    b.texture = texture;
    b.firstIndex = static_cast<uint32_t>(list_.indices.size());
    list_.batches.push_back(b);
  }
  list_.batches.back().indexCount += static_cast<uint32_t>(indexCount);
  const size_t base = list_.vertices.size(), firstIndex = list_.indices.size();
  list_.vertices.resize(base + static_cast<size_t>(vertexCount));
  list_.indices.resize(firstIndex + static_cast<size_t>(indexCount));
  // Taken after both resizes, which may move the storage; the cursors hold only until the next
  // begin().
  vertex_ = list_.vertices.data() + base;
  index_ = list_.indices.data() + firstIndex;
  return static_cast<uint32_t>(base);
}

void UiMesh::quad(int texture, const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4], glm::vec4 color) {
  if (color.a <= 0.f) return;
  const uint32_t base = begin(texture, 4, 6);
  for (int i = 0; i < 4; ++i) vertex(pos[i], uv[i], color);
  triangle(base, base + 1, base + 2);
  triangle(base, base + 2, base + 3);
}

void UiMesh::convex(const glm::vec2* pts, int n, glm::vec4 color, bool fringe) {
  if (n < 3 || color.a <= 0.f) return;
  const int fringeIndices = fringe ? 6 * n : 0;
  // With a fringe, n = 4 takes 8 vertices and 3 * 2 + 24 = 30 indices: two triangles for the fill
  // and two per edge for the band.
  const uint32_t base = begin(kWhite, fringe ? 2 * n : n, 3 * (n - 2) + fringeIndices);
  for (int i = 0; i < n; ++i) vertex(pts[i], {0, 0}, color);
  for (int i = 1; i + 1 < n; ++i) triangle(base, base + static_cast<uint32_t>(i), base + static_cast<uint32_t>(i + 1));
  if (!fringe) return;
  // Outward is the side away from the interior, whichever way the pixels wind.
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const glm::vec2 a = pts[i], b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // The sum is twice the signed area, positive for counter-clockwise points with y up. There an
  // edge (1, 0) along the bottom gives the normal (0, -1), already outward; the other winding
  // needs the flip.
  const float outward = area > 0 ? 1.f : -1.f;
  const glm::vec4 clear(color.r, color.g, color.b, 0.f);
  for (int i = 0; i < n; ++i) {
    const glm::vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    glm::vec2 e1 = cur - prev, e2 = next - cur;
    const float l1 = glm::length(e1), l2 = glm::length(e2);
    // A repeated point makes a zero-length edge, which borrows its neighbour's direction instead
    // of dividing by zero.
    e1 = l1 > 1e-6f ? e1 / l1 : e2;
    e2 = l2 > 1e-6f ? e2 / l2 : e1;
    const glm::vec2 n1(e1.y, -e1.x), n2(e2.y, -e2.x);
    glm::vec2 normal = n1 + n2;
    const float len = glm::length(normal);
    // Where the path doubles back the two normals cancel, so the first one stands in.
    normal = len > 1e-6f ? normal / len : n1;
    vertex(cur + normal * outward, {0, 0}, clear);
  }
  const uint32_t outer = base + static_cast<uint32_t>(n);
  for (int i = 0; i < n; ++i) {
    const uint32_t a = static_cast<uint32_t>(i), b = static_cast<uint32_t>((i + 1) % n);
    triangle(base + a, base + b, outer + b);
    triangle(base + a, outer + b, outer + a);
  }
}

void UiMesh::fan(glm::vec2 centre, const glm::vec2* pts, int n, glm::vec4 color) {
  if (n < 2 || color.a <= 0.f) return;
  const uint32_t base = begin(kWhite, n + 1, 3 * (n - 1));
  vertex(centre, {0, 0}, color);
  for (int i = 0; i < n; ++i) vertex(pts[i], {0, 0}, color);
  for (int i = 1; i < n; ++i) triangle(base, base + static_cast<uint32_t>(i), base + static_cast<uint32_t>(i + 1));
}

}  // namespace nock
