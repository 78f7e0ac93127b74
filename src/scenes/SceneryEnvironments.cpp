/*
 * Turns a landscape's numbers into a tree of objects: one root holding the sun, the ground and the
 * range's furniture, and a "Scenery" group for the rest. A single random generator, seeded by the
 * landscape, passes by reference from step to step, so what a step lays out depends on the draws
 * made before it. A landscape can be handed in directly or chosen by name; both ways end in the
 * same builder.
 */
#include "scenes/SceneryEnvironments.h"

#include <stdexcept>

#include <glm/common.hpp>

#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "scenes/SceneryLandscape.h"
#include "scenes/SceneryParts.h"
#include "scenes/SceneryProps.h"
#include "scenes/ScenerySun.h"

namespace nock {

namespace {

// An empty list gives white, and then the generator is not asked for an index.
glm::vec4 colourOf(SceneryRandom& rng, const std::vector<glm::vec4>& colours) {
  return colours.empty() ? glm::vec4(1.f) : colours[static_cast<size_t>(rng.index(static_cast<int>(colours.size())))];
}

void scatter(GameObject& scenery, SceneryRandom& rng, const Landscape& l, const Scatter& s) {
  using K = Scatter::Kind;
  for (int i = 0; i < s.count; ++i) {
    // Place, size and colour are drawn before the kind is looked at, even for kinds that ignore
    // the colour. Changing a kind's draws or a count shifts everything laid out later.
    const glm::vec3 at = pick(rng, s.region);
    const float size = rng.range(s.minSize, s.maxSize);
    const glm::vec4 colour = colourOf(rng, s.colours);
    switch (s.kind) {
      case K::Broadleaf: addBroadleafTree(scenery, rng, at, size, colour, l.bark); break;
      case K::Pine: addPineTree(scenery, rng, at, size, l.needles, l.bark, false); break;
      case K::SnowyPine: addPineTree(scenery, rng, at, size, l.needles, l.bark, true); break;
      case K::Bare: addBareTree(scenery, rng, at, size, l.bark); break;
      case K::MixedWood: {
        // 0 to 6 is a broadleaf, 7 and 8 a pine, 9 a bare tree; a drawn size of 10 makes a pine of
        // 12.
        const int kind = rng.index(10);
        if (kind < 7) addBroadleafTree(scenery, rng, at, size, colour, l.bark);
        else if (kind < 9) addPineTree(scenery, rng, at, size * 1.2f, l.needles, l.bark, false);
        else addBareTree(scenery, rng, at, size, l.bark);
        break;
      }
      case K::Bush: addBush(scenery, rng, at, size, colour); break;
      case K::Flowers: addFlowerClump(scenery, rng, at, colour, l.foliage); break;
      case K::Pumpkin: addPumpkin(scenery, rng, at, size); break;
      case K::Rock: addRock(scenery, rng, at, size, colour); break;
      case K::Mound:
        // The height comes from the lift, not from the picked place. Half a turn is range enough,
        // as a stretched sphere looks the same after 180 degrees.
        addPart(scenery, s.name, Meshes::sphere(), colour, {at.x, s.lift, at.z},
                {size, s.height, rng.range(s.depth.x, s.depth.y)}, {0.f, rng.range(0.f, 180.f), 0.f});
        break;
    }
  }
}

// Takes no generator, so placed things can be added or moved without disturbing the random layout.
void place(GameObject& scenery, const Landscape& l, const Placed& p) {
  using P = Placed::Kind;
  switch (p.kind) {
    case P::RoundBale: addRoundBale(scenery, p.at, p.yaw, p.colour); break;
    case P::SquareBale: addSquareBale(scenery, p.at, p.yaw, p.colour); break;
    case P::Log: addLog(scenery, p.at, p.size, p.yaw, p.colour); break;
    case P::Lantern: addLantern(scenery, p.at, p.size, l.look.wood, l.glow); break;
    case P::Cabin: addCabin(scenery, p.at, p.yaw, p.colour, l.roof, l.glow); break;
    case P::Snowman: addSnowman(scenery, p.at, p.yaw); break;
  }
}

void addBackstop(GameObject& scenery, SceneryRandom& rng, const Landscape& l) {
  GameObject& stop = addGroup(scenery, "Backstop", {kRangeMinX - 1.5f, 0.f, 0.f});
  switch (l.backstop) {
    case Backstop::Hedge:
      // Nine bushes at 2.25 steps run from z = -9 to z = 9.
      for (int i = 0; i < 9; ++i)
        addBush(stop, rng, {rng.range(-0.6f, 0.6f), 0.f, -9.f + 2.25f * static_cast<float>(i)}, rng.range(2.6f, 3.2f),
                l.backstopColours[0]);
      break;
    case Backstop::LogWall:
      // Even rows centre their two logs at z = -4.6 and 4.6, odd rows at -4.3 and 4.3, in
      // alternating colours.
      for (int row = 0; row < 5; ++row)
        for (int side = -1; side <= 1; side += 2)
          addLog(stop, {0.f, 0.38f * static_cast<float>(row), (row % 2 ? 4.3f : 4.6f) * static_cast<float>(side)}, 9.f,
                 90.f, l.backstopColours[row % 2 ? 0 : 1]);
      break;
    case Backstop::SnowBank:
      addPart(stop, "Boards", Meshes::box(), l.look.wood, {0.3f, 1.2f, 0.f}, {0.2f, 2.4f, 17.f});
      // Centred at ground level, so only the upper 2.8 of its 5.6 height stands above the ground,
      // just over the 2.4 high boards.
      addPart(stop, "Snow", Meshes::sphere(), l.backstopColours[0], {-0.6f, 0.f, 0.f}, {3.2f, 5.6f, 19.f});
      break;
  }
}

void addHorizon(GameObject& scenery, SceneryRandom& rng, const FarLand& far, const Horizon& h, glm::vec3 from,
                glm::vec3 to) {
  // A ridge uses only count, height and colour; radius and spread may stay empty.
  if (!far.peaks) {
    addRidge(scenery, rng, from, to, h.count, h.height.x, h.height.y, h.colour);
    return;
  }
  for (int i = 0; i < h.count; ++i) {
    // With five peaks the fractions are 0, 0.25, 0.5, 0.75 and 1. The count must be at least 2, or
    // this divides zero by zero.
    const glm::vec3 even = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(h.count - 1));
    const glm::vec3 off{rng.range(h.spread.x0, h.spread.x1), 0.f, rng.range(h.spread.z0, h.spread.z1)};
    // Drawn in its own statement to fix its order before the height; C++ leaves the order of two
    // draws within one call's arguments open.
    const float radius = rng.range(h.radius.x, h.radius.y);
    addMountain(scenery, even + off, radius, rng.range(h.height.x, h.height.y), h.colour, far.cap);
  }
}

void addClouds(GameObject& scenery, SceneryRandom& rng, const Landscape& l, const CloudBank& bank) {
  for (int i = 0; i < bank.count; ++i) {
    glm::vec3 at = pick(rng, bank.region);
    // The region only settles x and z; the height comes from the bank.
    at.y = rng.range(bank.height.x, bank.height.y);
    addCloud(scenery, rng, at, rng.range(bank.size.x, bank.size.y), l.cloud, l.cloudShade);
  }
}

}  // namespace

EnvironmentVisual buildEnvironment(const Landscape& l, std::string name) {
  SceneryRandom rng(l.seed);
  EnvironmentVisual env;
  env.root = &GameObject::create(std::move(name));
  GameObject& root = *env.root;
  env.lighting = &addSun(root, l.light, l.sunTravel);
  env.ground = &addRangeGround(root, rng, l.look);
  addRangeFurniture(root, l.look);

  GameObject& scenery = addGroup(root, "Scenery");
  for (const Scatter& s : l.scatters) scatter(scenery, rng, l, s);
  for (const Placed& p : l.placed) place(scenery, l, p);
  addBackstop(scenery, rng, l);
  addHorizon(scenery, rng, l.farLand, l.farLand.ahead, kHorizonAheadFrom, kHorizonAheadTo);
  addHorizon(scenery, rng, l.farLand, l.farLand.side, kHorizonSideFrom, kHorizonSideTo);
  addClouds(scenery, rng, l, l.cloudsAhead);
  addClouds(scenery, rng, l, l.cloudsSide);
  return env;
}

// Names must match exactly. An unknown one throws before any object is created.
EnvironmentVisual buildEnvironment(const std::string& landscape, std::string name) {
  if (landscape == "meadow") return buildEnvironment(summerMeadow(), std::move(name));
  if (landscape == "autumn") return buildEnvironment(autumnForest(), std::move(name));
  if (landscape == "snow") return buildEnvironment(snowyValley(), std::move(name));
  throw std::invalid_argument("no landscape named " + landscape);
}

}  // namespace nock
