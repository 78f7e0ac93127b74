#include "scenes/RangeVisualsArrow.h"

#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "scenes/SceneryParts.h"

namespace nock {

namespace {

constexpr float kFerruleLength = 0.05f;
constexpr float kNockLength = 0.05f;   // of which kNockBehind sticks out behind the throat
constexpr float kNockBehind = 0.018f;
constexpr float kVaneLength = 0.30f;
constexpr float kVaneHeight = 0.085f;
constexpr float kVaneFromNock = 0.07f;  // gap between the nock throat and the vanes' back ends

// Cylinders and cones stand along y; this lays them along the arrow's z.
constexpr glm::vec3 kAlongZ{90.f, 0.f, 0.f};

}  // namespace

ArrowVisual buildArrowVisual(const ArrowVisualOptions& o) {
  const float half = o.length * 0.5f;
  const glm::vec4 wood = rgb(0xc89a62);
  const glm::vec4 steel = rgb(0xb9bec6);

  ArrowVisual a;
  a.root = o.asTemplate ? &GameObject::createTemplate(o.name) : &GameObject::create(o.name);
  a.model = &addGroup(*a.root, "Arrow_Model");

  a.head = &addGroup(*a.model, "ArrowHead", {0.f, 0.f, half - kArrowPointLength});
  a.hitMark = &addGroup(*a.head, "HitMark", {0.f, 0.f, kArrowPointLength});
  addPart(*a.head, "Point", Meshes::cone(), steel, {0.f, 0.f, kArrowPointLength * 0.5f},
          {kArrowShaftRadius * 3.f, kArrowPointLength, kArrowShaftRadius * 3.f}, kAlongZ);
  addPart(*a.head, "Ferrule", Meshes::cylinder(), steel, {0.f, 0.f, -kFerruleLength * 0.5f},
          {kArrowShaftRadius * 2.3f, kFerruleLength, kArrowShaftRadius * 2.3f}, kAlongZ);

  // The shaft runs from inside the nock to inside the ferrule, so no gap shows at either joint.
  const float shaftBack = -half + kNockLength - kNockBehind - 0.01f;
  const float shaftFront = half - kArrowPointLength - kFerruleLength + 0.01f;
  addPart(*a.model, "Shaft", Meshes::cylinder(), wood, {0.f, 0.f, (shaftBack + shaftFront) * 0.5f},
          {kArrowShaftRadius * 2.f, shaftFront - shaftBack, kArrowShaftRadius * 2.f}, kAlongZ);

  a.nockPoint = &addGroup(*a.model, "NockPoint", {0.f, 0.f, -half});
  addPart(*a.nockPoint, "Nock", Meshes::cylinder(), rgb(0xf2c230),
          {0.f, 0.f, kNockLength * 0.5f - kNockBehind},
          {kArrowShaftRadius * 2.2f, kNockLength, kArrowShaftRadius * 2.2f}, kAlongZ);

  // Three vanes 120 degrees apart; each a flattened ellipsoid half sunk into the shaft, turned a few degrees
  // about its own root like the helical fletching that spins a real arrow.
  GameObject& fletching = addGroup(*a.model, "Fletching", {0.f, 0.f, -half + kVaneFromNock + kVaneLength * 0.5f});
  for (int i = 0; i < 3; ++i) {
    GameObject& slot = addGroup(fletching, "Vane" + std::to_string(i + 1), {}, {0.f, 0.f, 120.f * static_cast<float>(i)});
    addPart(slot, "Feather", Meshes::sphere(), i == 0 ? o.cockVaneColor : o.henVaneColor,
            {0.f, kArrowShaftRadius + kVaneHeight * 0.32f, 0.f}, {0.005f, kVaneHeight, kVaneLength}, {0.f, 4.f, 0.f});
  }

  GameObject& cresting = addGroup(*a.model, "Cresting", {0.f, 0.f, -half + kVaneFromNock + kVaneLength + 0.06f});
  for (int i = 0; i < 2; ++i)
    addPart(cresting, "Band" + std::to_string(i + 1), Meshes::cylinder(), o.cockVaneColor,
            {0.f, 0.f, 0.035f * static_cast<float>(i)},
            {kArrowShaftRadius * 2.1f, 0.014f, kArrowShaftRadius * 2.1f}, kAlongZ);
  return a;
}

}  // namespace nock
