/*
 * Measures scenery by passing mesh vertices through their world matrices, for one renderer or for
 * a whole object tree.
 */
#pragma once
// World-space boxes around what the scenery's renderers show, from their meshes' vertices.
#include <algorithm>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace nock::testing {

struct Box {
  // Starts inside out, so the first point sets both corners and a box without points overlaps
  // nothing. Boxes that merely touch do not overlap either.
  glm::vec3 min{1e30f}, max{-1e30f};
  bool overlaps(const Box& o) const { return glm::all(glm::lessThan(min, o.max)) && glm::all(glm::lessThan(o.min, max)); }
};

inline Box worldBox(const MeshRenderer& r) {
  Box b;
  const glm::mat4 m = r.transform().worldMatrix();
  for (const MeshVertex& v : r.mesh->vertices) {
    // Turning the vertices, not the corners of a local box, keeps the result tight for rotated
    // meshes.
    const glm::vec3 p = glm::vec3(m * glm::vec4(v.position, 1.f));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

inline Box worldBox(const GameObject& root) {
  std::vector<MeshRenderer*> renderers;
  root.getComponentsInChildren<MeshRenderer>(renderers, true);
  Box all;
  for (const MeshRenderer* r : renderers) {
    const Box b = worldBox(*r);
    all.min = glm::min(all.min, b.min);
    all.max = glm::max(all.max, b.max);
  }
  return all;
}

inline std::vector<MeshRenderer*> renderersUnder(const GameObject& root) {
  std::vector<MeshRenderer*> out;
  root.getComponentsInChildren<MeshRenderer>(out, true);
  return out;
}

}  // namespace nock::testing
