/*
 * Builds scene objects in layers: addGroup creates and places an object, addPart adds its scale
 * and mesh, addGlowPart switches that mesh's lighting off, and addGroundShadow lays such an unlit
 * disc flat.
 */
#include "scenes/SceneryParts.h"

#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace nock {

GameObject& addGroup(GameObject& parent, std::string name, glm::vec3 position, glm::vec3 euler) {
  GameObject& g = GameObject::create(std::move(name));
  g.transform().setParent(&parent.transform(), false);
  g.transform().setLocalPosition(position);
  g.transform().setLocalEulerAngles(euler);
  return g;
}

GameObject& addPart(GameObject& parent, std::string name, const Mesh& mesh, glm::vec4 color, glm::vec3 position,
                    glm::vec3 size, glm::vec3 euler) {
  GameObject& g = addGroup(parent, std::move(name), position, euler);
  g.transform().setLocalScale(size);
  g.addComponent<MeshRenderer>(mesh, color);
  return g;
}

GameObject& addGlowPart(GameObject& parent, std::string name, const Mesh& mesh, glm::vec4 color,
                        glm::vec3 position, glm::vec3 size, glm::vec3 euler) {
  GameObject& g = addPart(parent, std::move(name), mesh, color, position, size, euler);
  // The pointer is used unchecked because addPart has just added the renderer.
  g.getComponent<MeshRenderer>()->lit = false;
  return g;
}

// Radii are half-widths, and radii.y runs along z once the disc is turned: {0.9, 0.8} gives a
// shadow 1.8 by 1.6. The y of position is ignored.
GameObject& addGroundShadow(GameObject& parent, glm::vec3 position, glm::vec2 radii, float darkness) {
  // A disc lies in its xy plane; turned +90 about x it lies on the ground. Slightly above the ground so it
  // never fights with it for depth.
  return addGlowPart(parent, "Shadow", Meshes::disc(), glm::vec4(0.05f, 0.06f, 0.04f, darkness),
                     glm::vec3(position.x, 0.025f, position.z), glm::vec3(2.f * radii.x, 2.f * radii.y, 1.f),
                     glm::vec3(90.f, 0.f, 0.f));
}

}  // namespace nock
