#pragma once
// The scenery's building blocks: named scene objects that show one of the shared procedural meshes in one
// colour. Everything the player sees on the range is put together from these.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace nock {

class GameObject;
class MeshRenderer;
struct Mesh;

// 0xRRGGBB as an opaque colour.
constexpr glm::vec4 rgb(uint32_t hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
          static_cast<float>(hex & 0xff) / 255.f, 1.f};
}

// An empty object under `parent` at a local placement.
GameObject& addGroup(GameObject& parent, std::string name, glm::vec3 position = glm::vec3(0.f),
                     glm::vec3 euler = glm::vec3(0.f));

// An object under `parent` that shows `mesh` scaled to `size` (the mesh's unit shape times size), turned by
// Euler angles in degrees.
GameObject& addPart(GameObject& parent, std::string name, const Mesh& mesh, glm::vec4 color, glm::vec3 position,
                    glm::vec3 size, glm::vec3 euler = glm::vec3(0.f));

// The same without lighting: glowing things (lanterns, windows) and the far sky decoration, which should
// keep its colour whatever the sun does.
GameObject& addGlowPart(GameObject& parent, std::string name, const Mesh& mesh, glm::vec4 color,
                        glm::vec3 position, glm::vec3 size, glm::vec3 euler = glm::vec3(0.f));

// A dark translucent disc lying on the ground: the renderer has no shadows, and without this everything
// seems to float.
GameObject& addGroundShadow(GameObject& parent, glm::vec3 position, glm::vec2 radii, float darkness = 0.28f);

}  // namespace nock
