#include "scenes/SceneryRange.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "scenes/SceneryLayout.h"
#include "scenes/SceneryParts.h"
#include "scenes/SceneryProps.h"
#include "scenes/SceneryRandom.h"

namespace nock {

namespace {

constexpr float kGroundSize = 1400.f;
constexpr float kLaneHalfWidth = 4.5f;
constexpr int kLaneStripes = 6;
constexpr int kPatches = 22;

// Flat things on the ground, each at its own height so that none fights another for depth.
constexpr float kPatchY = 0.012f;
constexpr float kLaneY = 0.03f;
constexpr float kChalkY = 0.045f;

}  // namespace

GameObject& addRangeGround(GameObject& environment, SceneryRandom& rng, const RangeLook& look) {
  GameObject& ground = addPart(environment, "Ground", Meshes::plane(), look.ground, glm::vec3(0.f),
                               {kGroundSize, 1.f, kGroundSize});
  // A level orthographic side view sees the ground edge-on, and below it would show the sky's lower half:
  // a wall under the near edge of the play area shows the ground's cut instead.
  addGlowPart(environment, "GroundEdge", Meshes::box(), look.groundEdge, {0.f, -100.02f, kGroundEdgeZ + 0.5f},
              {kGroundSize, 200.f, 1.f});

  // Broad patches of another tone, scattered without overlapping, left and right of the range and down it.
  GameObject& patches = addGroup(environment, "GroundPatches");
  std::vector<glm::vec3> placed;  // x, z, radius
  for (int tries = 0; static_cast<int>(placed.size()) < kPatches && tries < 400; ++tries) {
    const glm::vec3 p(rng.range(-160.f, 120.f), 0.f, rng.range(-70.f, 90.f));
    const float radius = rng.range(4.f, 13.f);
    bool clear = true;
    for (const glm::vec3& q : placed)
      if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z)) < radius + q.y + 1.f) clear = false;
    if (!clear) continue;
    placed.emplace_back(p.x, radius, p.z);
    const float stretch = rng.range(0.6f, 1.f);
    addPart(patches, "Patch", Meshes::disc(), look.groundPatch[placed.size() % 2], {p.x, kPatchY, p.z},
            {2.f * radius, 2.f * radius * stretch, 1.f}, {90.f, rng.range(0.f, 180.f), 0.f});
  }

  // The lane: mown stripes running from behind the targets to behind the shooter.
  GameObject& lane = addGroup(environment, "Lane", {0.5f * (kRangeMinX + kRangeMaxX), kLaneY, 0.f});
  const float stripe = 2.f * kLaneHalfWidth / kLaneStripes;
  for (int i = 0; i < kLaneStripes; ++i)
    addPart(lane, "Stripe", Meshes::plane(), look.lane[i % 2],
            {0.f, 0.f, -kLaneHalfWidth + stripe * (static_cast<float>(i) + 0.5f)},
            {kRangeMaxX - kRangeMinX, 1.f, stripe});
  return ground;
}

void addRangeFurniture(GameObject& environment, const RangeLook& look) {
  GameObject& range = addGroup(environment, "RangeFurniture");
  const glm::vec4 dark = glm::vec4(glm::vec3(look.wood) * 0.7f, 1.f);

  // The shooting line, just in front of the archer's feet, and the waiting line behind.
  addPart(range, "ShootingLine", Meshes::box(), look.chalk, {kShooterX + 1.2f, kChalkY, 0.f},
          {0.12f, 0.01f, 2.f * kLaneHalfWidth});
  addPart(range, "WaitingLine", Meshes::box(), look.chalk, {kShooterX + 6.f, kChalkY, 0.f},
          {0.08f, 0.01f, 2.f * kLaneHalfWidth});

  // Distance markers every 10 m from the line, on both edges of the lane; the near ones stay low.
  for (int i = 1; i <= 4; ++i) {
    const float x = kShooterX - 10.f * static_cast<float>(i);
    for (int side = -1; side <= 1; side += 2) {
      const float tall = side < 0 ? 0.45f : 0.8f;
      const float z = static_cast<float>(side) * (kLaneHalfWidth + 0.4f);
      addPart(range, "Marker", Meshes::box(), look.chalk, {x, 0.5f * tall, z}, {0.1f, tall, 0.1f});
      addPart(range, "MarkerTop", Meshes::box(), look.flag, {x, tall + 0.06f, z}, {0.16f, 0.12f, 0.16f});
    }
  }

  // A flag mast halfway down the far side: it tells the wind, and from behind the bow it leads the eye.
  GameObject& mast = addGroup(range, "FlagMast", {kShooterX * 0.5f, 0.f, kLaneHalfWidth + 4.5f});
  addPart(mast, "Pole", Meshes::cylinder(), look.chalk, {0.f, 3.f, 0.f}, {0.09f, 6.f, 0.09f});
  addPart(mast, "Flag", Meshes::box(), look.flag, {-0.65f, 5.55f, 0.f}, {1.2f, 0.7f, 0.02f}, {0.f, 0.f, -4.f});
  addGroundShadow(mast, glm::vec3(0.f), {0.4f, 0.4f});

  // The far side: a post-and-rail fence along the whole range.
  addFenceAlongX(range, kRangeMinX, kRangeMaxX, kRangeHalfWidth + 1.f, 3.f, look.wood);

  // The near side: only a low rope on stakes, which the side view sees through.
  GameObject& rope = addGroup(range, "Rope", {0.f, 0.f, -(kRangeHalfWidth - 0.5f)});
  for (float x = kRangeMinX + 2.f; x <= kRangeMaxX - 6.f; x += 4.f)
    addPart(rope, "Stake", Meshes::box(), look.chalk, {x, 0.22f, 0.f}, {0.06f, 0.44f, 0.06f});
  addPart(rope, "Line", Meshes::box(), look.flag, {0.5f * (kRangeMinX + kRangeMaxX - 4.f), 0.4f, 0.f},
          {kRangeMaxX - kRangeMinX - 8.f, 0.025f, 0.025f});

  // Behind the shooter: a bench, a ground quiver with a few arrows, and a small open shelter.
  GameObject& bench = addGroup(range, "Bench", {kShooterX + 5.f, 0.f, 3.2f});
  addPart(bench, "Seat", Meshes::box(), look.wood, {0.f, 0.45f, 0.f}, {2.f, 0.07f, 0.42f});
  for (int side = -1; side <= 1; side += 2)
    addPart(bench, "Leg", Meshes::box(), dark, {0.8f * static_cast<float>(side), 0.21f, 0.f}, {0.08f, 0.42f, 0.36f});
  addGroundShadow(bench, glm::vec3(0.f), {1.2f, 0.4f});

  GameObject& quiver = addGroup(range, "GroundQuiver", {kShooterX + 2.2f, 0.f, 1.4f}, {0.f, 0.f, -8.f});
  addPart(quiver, "Stake", Meshes::cylinder(), dark, {0.f, 0.3f, 0.f}, {0.03f, 0.6f, 0.03f});
  addPart(quiver, "Tube", Meshes::cylinder(), rgb(0x3b4a2c), {0.f, 0.55f, 0.f}, {0.14f, 0.4f, 0.14f});
  for (int i = 0; i < 3; ++i) {
    const float dz = 0.035f * static_cast<float>(i - 1);
    addPart(quiver, "Shaft", Meshes::cylinder(), rgb(0xc89a62), {0.f, 0.9f, dz}, {0.02f, 0.5f, 0.02f},
            {0.f, 0.f, 4.f * static_cast<float>(i - 1)});
    addPart(quiver, "Vanes", Meshes::sphere(), i == 1 ? rgb(0xdb1f1a) : rgb(0xf4f2ea), {0.f, 1.08f, dz},
            {0.1f, 0.16f, 0.012f});
  }

  GameObject& shelter = addGroup(range, "Shelter", {kShooterX + 9.f, 0.f, 4.f});
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 2.5f : -2.5f), z = (i / 2 ? 2.5f : -2.5f);
    addPart(shelter, "Post", Meshes::box(), look.wood, {x, 1.35f, z}, {0.14f, 2.7f, 0.14f});
  }
  addPart(shelter, "Roof", Meshes::box(), dark, {0.f, 2.85f, 0.f}, {5.8f, 0.12f, 5.8f}, {0.f, 0.f, 6.f});
  addGroundShadow(shelter, glm::vec3(0.f), {3.2f, 3.2f}, 0.2f);
}

}  // namespace nock
