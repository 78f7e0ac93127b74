#pragma once
// Shows a shared mesh at its object's placement, in one colour with the scene's lighting. A colour with
// alpha below 1 is drawn translucent, after the opaque world, sorted with the sprites.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/component.h"
#include "platform/render/mesh.h"
#include "platform/render/registry.h"

namespace nock {

class MeshRenderer : public Registered<MeshRenderer> {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(const Mesh& m, glm::vec4 c = glm::vec4(1.f)) : mesh(&m), color(c) {}

  const Mesh* mesh = nullptr;
  glm::vec4 color{1.f};
  bool lit = true;       // false: flat colour, as for glowing marks
  int sortingOrder = 0;  // among translucent things only
};

}  // namespace nock
