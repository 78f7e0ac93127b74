#include "scenes/RangeVisualsTarget.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "scenes/SceneryParts.h"

namespace nock {

namespace {

// Paint colours by ring, outside in: white, black, blue, red, gold (black is a very dark grey so that the
// lighting still reads on it).
constexpr glm::vec4 kRingColors[10] = {
    rgb(0xf4f2ea), rgb(0xf4f2ea), rgb(0x1b1b1d), rgb(0x1b1b1d), rgb(0x1f8fd0),
    rgb(0x1f8fd0), rgb(0xe2343a), rgb(0xe2343a), rgb(0xffd23a), rgb(0xffd23a),
};
constexpr glm::vec4 kLineDark = rgb(0x101010);
constexpr glm::vec4 kLineLight = rgb(0xe8e8e8);
constexpr float kLineHalfWidth = 0.004f;  // of the face radius
constexpr float kPostSink = 1.6f;

// A flat band between two radii in the face's frame (the face's plane is its local xz); a disc when inner is 0.
void addBand(GameObject& parent, std::string name, float inner, float outer, glm::vec4 color) {
  const Mesh& mesh = inner <= 0.f ? Meshes::disc() : Meshes::ring(0.5f * inner / outer);
  // Flat meshes lie in their xy plane: +90 about x lays them in the face's plane.
  addPart(parent, std::move(name), mesh, color, glm::vec3(0.f), {2.f * outer, 2.f * outer, 1.f}, {90.f, 0.f, 0.f});
}

// A post or bar from a to b (in the stand's frame), as a unit box scaled and turned about z.
void addBeam(GameObject& stand, std::string name, glm::vec3 a, glm::vec3 b, glm::vec2 section, glm::vec4 color) {
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  const float lean = glm::degrees(std::atan2(-d.x, d.y));  // from +y towards -x
  addPart(stand, std::move(name), Meshes::box(), color, (a + b) * 0.5f, {section.x, length, section.y},
          {0.f, 0.f, lean});
}

}  // namespace

TargetVisual buildTargetVisual(const TargetVisualOptions& o) {
  const float r = o.faceRadius;
  const float h = o.centreHeight;
  const float lineHalf = kLineHalfWidth * r;

  TargetVisual t;
  t.bossRadius = 1.12f * r;
  t.bossDepth = 0.42f * r;
  const float bossRadius = t.bossRadius;
  const float bossDepth = t.bossDepth;
  t.root = &GameObject::create(o.name);

  // The face's paint sits a hair in front of the straw so the two never fight for depth.
  t.face = &addGroup(*t.root, "target", {0.006f * r, h, 0.f}, {0.f, 0.f, 90.f});
  for (int k = 1; k <= 10; ++k) t.ringRadii[static_cast<size_t>(k - 1)] = r * static_cast<float>(11 - k) / 10.f;
  for (int k = 1; k <= 10; ++k)
    t.rings[static_cast<size_t>(k - 1)] = &addGroup(*t.face, "Ring" + std::to_string(k));
  // The paint is apart from the ring frames, so that the scenes may move those (to stack their triggers)
  // without moving what the player sees.
  GameObject& paint = addGroup(*t.face, "Paint");
  for (int k = 1; k <= 10; ++k) {
    const float outer = t.ringRadii[static_cast<size_t>(k - 1)] - lineHalf;
    const float inner = k == 10 ? 0.f : t.ringRadii[static_cast<size_t>(k)] + lineHalf;
    addBand(paint, "Ring" + std::to_string(k), inner, outer, kRingColors[k - 1]);
  }
  GameObject& lines = addGroup(*t.face, "Lines");
  for (int k = 1; k <= 10; ++k) {
    const float at = t.ringRadii[static_cast<size_t>(k - 1)];
    // The line between the two black rings is white, as on a real face.
    addBand(lines, "Line" + std::to_string(k), at - lineHalf, at + lineHalf, k == 4 ? kLineLight : kLineDark);
  }
  // The inner ten (the X), drawn over the gold: a hair closer to the shooter.
  GameObject& x = addGroup(lines, "X", {0.f, -0.002f * r, 0.f});
  addBand(x, "Line", 0.05f * r - lineHalf, 0.05f * r + lineHalf, kLineDark);

  // The boss: pressed straw, its front just behind the face, with two darker coils showing in the margin.
  t.boss = &addGroup(*t.root, "Boss", {-0.5f * bossDepth, h, 0.f}, {0.f, 0.f, 90.f});
  addPart(*t.boss, "Straw", Meshes::cylinder(), rgb(0xd2b46a), glm::vec3(0.f),
          {2.f * bossRadius, bossDepth, 2.f * bossRadius});
  GameObject& front = addGroup(*t.boss, "Coils", {0.f, -0.5f * bossDepth - 0.003f * r, 0.f});
  addBand(front, "Coil1", r * 1.03f, r * 1.045f, rgb(0xb39450));
  addBand(front, "Coil2", r * 1.08f, r * 1.095f, rgb(0xb39450));
  addPart(*t.boss, "Binding", Meshes::cylinder(), rgb(0x6b4a2a), glm::vec3(0.f),
          {2.f * bossRadius + 0.012f, 0.05f * r, 2.f * bossRadius + 0.012f});

  // The stand: two posts behind the boss, a cradle bar that the boss rests on, a low rail and two braces
  // leaning back to the ground.
  t.stand = &addGroup(*t.root, "Stand");
  const glm::vec4 timber = rgb(0x7a5232);
  const glm::vec4 timberDark = rgb(0x5e3d24);
  const float postX = -bossDepth - 0.06f;
  const float postZ = 0.72f * r;
  const float postTop = h + 0.45f * r;
  const float cradleY = h - bossRadius - 0.045f;
  for (int side = -1; side <= 1; side += 2) {
    const float z = static_cast<float>(side) * postZ;
    const std::string which = side < 0 ? "Left" : "Right";  // as the shooter sees it
    addBeam(*t.stand, "Post" + which, {postX, -kPostSink, z}, {postX, postTop, z}, {0.1f, 0.1f}, timber);
    addBeam(*t.stand, "Brace" + which, {postX, h * 0.8f, z}, {postX - 1.1f * r - kPostSink * 0.6f, -kPostSink, z},
            {0.08f, 0.08f}, timberDark);
  }
  addPart(*t.stand, "Cradle", Meshes::box(), timber, {-0.5f * bossDepth, cradleY, 0.f},
          {bossDepth + 0.2f, 0.09f, 2.f * postZ + 0.3f});
  addPart(*t.stand, "Rail", Meshes::box(), timberDark, {postX, 0.35f, 0.f}, {0.07f, 0.08f, 2.f * postZ + 0.1f});

  addGroundShadow(*t.root, {-0.6f * r, 0.f, 0.f}, {1.3f * r, 1.2f * r});
  return t;
}

}  // namespace nock
