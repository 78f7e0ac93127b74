#pragma once
// Triangle meshes and the game's procedural shapes. Each shape is built once and shared by every renderer
// that shows it; the renderer uploads it to the GPU on first use.
//
// Sizes, all centred on the origin of their object:
//   box      1 x 1 x 1
//   sphere   diameter 1
//   cylinder radius 0.5, height 1 along y, closed by two caps
//   cone     base radius 0.5 at y = -0.5, apex at y = +0.5, closed by its base
//   capsule  radius 0.5, height 2 along y (two half spheres on a cylinder of height 1)
//   disc     radius 0.5 in the xy plane, seen from both sides (a target face turned towards -z)
//   ring     the same with a hole: outer radius 0.5, inner radius given
//   plane    1 x 1 in the xz plane, facing +y (ground)
//   quad     1 x 1 in the xy plane, facing -z (sprites)
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace nock {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise about the outward normal
  glm::vec3 boundsCenter{0.f};
  float boundsRadius = 0.f;       // a sphere around every vertex
  uint32_t id = 0;                // dense, from 0: the renderer's index for its GPU copy

  // Appends a triangle, turned so that its face agrees with its vertices' normals.
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  uint32_t addVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
  void computeBounds();
};

struct Meshes {
  static const Mesh& box();
  static const Mesh& sphere();
  static const Mesh& cylinder();
  static const Mesh& cone();
  static const Mesh& capsule();
  static const Mesh& disc();
  // innerRadius in 0..0.5 (outer radius 0.5); rings of the same inner radius share one mesh.
  static const Mesh& ring(float innerRadius);
  static const Mesh& plane();
  static const Mesh& quad();
  // How many meshes exist: every id is below this.
  static uint32_t count();
};

}  // namespace nock
