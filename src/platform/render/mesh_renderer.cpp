/*
 * Keeps the list of mesh renderers to draw: enabling one adds it, disabling or destroying it takes
 * it out through its slot.
 */
#include "platform/render/mesh_renderer.h"

namespace nock {

namespace {
Registry<MeshRenderer>& registry() {
  static Registry<MeshRenderer> r;
  return r;
}
}  // namespace

MeshRenderer::~MeshRenderer() { registry().remove(slot_); }
void MeshRenderer::onEnable() { registry().add(this, slot_); }
void MeshRenderer::onDisable() { registry().remove(slot_); }
const std::vector<MeshRenderer*>& MeshRenderer::all() { return registry().items(); }

}  // namespace nock
