/*
 * Assembles each prop from scaled shared meshes, mostly as a group at the given spot with parts
 * placed in the group's own axes. Only the parts are scaled, never the groups, so part offsets
 * stay in metres and a yaw on the group turns the whole prop. Props that vary draw from the
 * caller's generator, so adding or removing one draw changes everything built later from the same
 * generator. Meshes are sized by full width and centred on their position, which is why radii are
 * doubled and a part resting on the ground sits at half its height.
 */
#include "scenes/SceneryProps.h"

#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "scenes/SceneryParts.h"
#include "scenes/SceneryRandom.h"

namespace nock {

namespace {

glm::vec4 vary(SceneryRandom& rng, glm::vec4 c, float amount) {
  const float k = rng.range(1.f - amount, 1.f + amount);
  return glm::vec4(glm::clamp(glm::vec3(c) * k, 0.f, 1.f), c.a);
}

}  // namespace

// The trunk's top ends inside the crown, so no gap shows. At height 10 the trunk reaches 6, the
// main blob spans 4.05 to 9.15 and the top blob ends at 9.65, a little under the nominal height.
void addBroadleafTree(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float height, glm::vec4 crown,
                      glm::vec4 bark) {
  GameObject& tree = addGroup(parent, "Tree", at, {0.f, rng.range(0.f, 360.f), 0.f});
  const float trunk = 0.05f * height;
  addPart(tree, "Trunk", Meshes::cylinder(), bark, {0.f, 0.3f * height, 0.f}, {trunk, 0.6f * height, trunk});
  const float r = 0.3f * height;
  addPart(tree, "Crown", Meshes::sphere(), vary(rng, crown, 0.08f), {0.f, 0.66f * height, 0.f},
          {2.f * r, 1.7f * r, 2.f * r});
  addPart(tree, "CrownSide", Meshes::sphere(), vary(rng, crown, 0.1f), {0.45f * r, 0.55f * height, 0.3f * r},
          {1.4f * r, 1.2f * r, 1.4f * r});
  addPart(tree, "CrownTop", Meshes::sphere(), vary(rng, crown, 0.1f), {-0.3f * r, 0.8f * height, -0.25f * r},
          {1.3f * r, 1.1f * r, 1.3f * r});
}

void addPineTree(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float height, glm::vec4 needles,
                 glm::vec4 bark, bool snow) {
  GameObject& tree = addGroup(parent, "Pine", at, {0.f, rng.range(0.f, 360.f), 0.f});
  const float trunk = 0.045f * height;
  addPart(tree, "Trunk", Meshes::cylinder(), bark, {0.f, 0.12f * height, 0.f}, {trunk, 0.24f * height, trunk});
  const glm::vec4 white = rgb(0xf3f5fb);
  // Tiers from the bottom: each narrower and overlapping the one below.
  constexpr float kBase[3] = {0.16f, 0.42f, 0.64f};
  // Base plus height must pass the next tier's base or the trunk line shows between them: the
  // first tier ends at 0.58, above the second's 0.42. The last ends at 1, exactly the tree's
  // height.
  constexpr float kTall[3] = {0.42f, 0.36f, 0.36f};
  // These are radii as fractions of the height, doubled below into widths.
  constexpr float kWide[3] = {0.30f, 0.23f, 0.15f};
  for (int i = 0; i < 3; ++i) {
    // Centre of the tier. The snow cone's tip rises just 0.01 of the tier's height above the
    // tier's own, and its foot is 0.7 of the width where the tier has narrowed to 0.61, so it
    // stays outside all the way down.
    const float y = (kBase[i] + 0.5f * kTall[i]) * height;
    const float w = 2.f * kWide[i] * height;
    addPart(tree, "Tier" + std::to_string(i + 1), Meshes::cone(), vary(rng, needles, 0.07f), {0.f, y, 0.f},
            {w, kTall[i] * height, w});
    // Snow lies on the upper part of each tier: a white cone a little flatter than the tier, so it covers the
    // tier's top without meeting its surface.
    if (snow)
      addPart(tree, "Snow" + std::to_string(i + 1), Meshes::cone(), white,
              {0.f, y + 0.2f * kTall[i] * height, 0.f}, {0.7f * w, 0.62f * kTall[i] * height, 0.7f * w});
  }
}

void addBareTree(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float height, glm::vec4 bark) {
  GameObject& tree = addGroup(parent, "BareTree", at, {0.f, rng.range(0.f, 360.f), 0.f});
  const float trunk = 0.045f * height;
  addPart(tree, "Trunk", Meshes::cylinder(), bark, {0.f, 0.4f * height, 0.f}, {trunk, 0.8f * height, trunk});
  for (int i = 0; i < 3; ++i) {
    // Jitter of 20 degrees on steps of 120 keeps neighbouring boughs at least 80 degrees apart.
    const float turn = 120.f * static_cast<float>(i) + rng.range(-20.f, 20.f);
    // The group sits on the trunk's axis and carries the turn, so the wood inside needs only one
    // fixed lean.
    GameObject& bough = addGroup(tree, "Bough", {0.f, (0.45f + 0.13f * static_cast<float>(i)) * height, 0.f},
                                 {0.f, turn, 0.f});
    // The offset matches the 34 degree lean, putting the lower end almost exactly at the group's
    // origin, inside the trunk. Changing length, lean or offset alone would detach the bough. The
    // highest tip comes to about the full height.
    addPart(bough, "Wood", Meshes::cylinder(), bark, {0.f, 0.15f * height, 0.1f * height},
            {0.5f * trunk, 0.36f * height, 0.5f * trunk}, {34.f, 0.f, 0.f});
  }
}

// Both blobs sink slightly into the ground, the main one by 0.1 of size, so no rounded underside
// shows. The second reaches 0.75 of size to one side, so the bush is wider than its nominal size.
void addBush(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float size, glm::vec4 leaves) {
  GameObject& bush = addGroup(parent, "Bush", at, {0.f, rng.range(0.f, 360.f), 0.f});
  addPart(bush, "Leaves", Meshes::sphere(), vary(rng, leaves, 0.08f), {0.f, 0.3f * size, 0.f},
          {size, 0.8f * size, size});
  addPart(bush, "Leaves2", Meshes::sphere(), vary(rng, leaves, 0.1f), {0.4f * size, 0.22f * size, 0.1f * size},
          {0.7f * size, 0.55f * size, 0.7f * size});
}

// Sizes are given in the cylinder's own axes, before the quarter turn about x lays its length
// along z. The net is 0.02 wider than the straw, so it stands 0.01 proud and does not fight it for
// depth.
void addRoundBale(GameObject& parent, glm::vec3 at, float yaw, glm::vec4 straw) {
  constexpr float kRadius = 0.7f, kLength = 1.2f;
  GameObject& bale = addGroup(parent, "RoundBale", at, {0.f, yaw, 0.f});
  addPart(bale, "Straw", Meshes::cylinder(), straw, {0.f, kRadius, 0.f}, {2.f * kRadius, kLength, 2.f * kRadius},
          {90.f, 0.f, 0.f});
  // The wrap net shows as a slightly darker band round the middle.
  addPart(bale, "Net", Meshes::cylinder(), glm::vec4(glm::vec3(straw) * 0.85f, 1.f), {0.f, kRadius, 0.f},
          {2.f * kRadius + 0.02f, 0.5f * kLength, 2.f * kRadius + 0.02f}, {90.f, 0.f, 0.f});
  // As a child of the bale the shadow turns with its yaw; it reaches 0.2 past the bale on every
  // side.
  addGroundShadow(bale, {0.f, 0.f, 0.f}, {0.9f, 0.8f});
}

// At 0.48 tall it fits under kNearSideMaxHeight, so it may stand in the near strip. The twine is
// 0.01 larger in height and depth, which keeps it visible on the straw's faces.
void addSquareBale(GameObject& parent, glm::vec3 at, float yaw, glm::vec4 straw) {
  GameObject& bale = addGroup(parent, "SquareBale", at, {0.f, yaw, 0.f});
  addPart(bale, "Straw", Meshes::box(), straw, {0.f, 0.24f, 0.f}, {1.1f, 0.48f, 0.5f});
  addPart(bale, "Twine", Meshes::box(), glm::vec4(glm::vec3(straw) * 0.7f, 1.f), {0.f, 0.24f, 0.f},
          {0.03f, 0.49f, 0.51f});
}

void addFlowerClump(GameObject& parent, SceneryRandom& rng, glm::vec3 at, glm::vec4 blossom, glm::vec4 leaves) {
  GameObject& clump = addGroup(parent, "Flowers", at, {0.f, rng.range(0.f, 360.f), 0.f});
  addPart(clump, "Leaves", Meshes::sphere(), vary(rng, leaves, 0.1f), {0.f, 0.06f, 0.f}, {0.55f, 0.22f, 0.45f});
  for (int i = 0; i < 3; ++i) {
    // Steps of 2.1 radians are about a third of a turn, and the jitter is too small for two
    // blossoms to meet.
    const float a = 2.1f * static_cast<float>(i) + rng.range(0.f, 0.8f);
    const float s = rng.range(0.09f, 0.13f);
    addPart(clump, "Blossom", Meshes::sphere(), vary(rng, blossom, 0.06f),
            {0.17f * std::cos(a), rng.range(0.16f, 0.24f), 0.14f * std::sin(a)}, {s, 0.7f * s, s});
  }
}

// No group is needed for a single part. The centre is lower than half the height, so about 0.12 of
// size is buried; the y of at is ignored.
void addRock(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float size, glm::vec4 stone) {
  addPart(parent, "Rock", Meshes::sphere(), vary(rng, stone, 0.1f), {at.x, 0.18f * size, at.z},
          {size, 0.6f * size, rng.range(0.7f, 1.f) * size}, {rng.range(-8.f, 8.f), rng.range(0.f, 360.f), 0.f});
}

void addLog(GameObject& parent, glm::vec3 at, float length, float yaw, glm::vec4 bark) {
  GameObject& log = addGroup(parent, "Log", at, {0.f, yaw, 0.f});
  addPart(log, "Bark", Meshes::cylinder(), bark, {0.f, 0.2f, 0.f}, {0.4f, length, 0.4f}, {0.f, 0.f, 90.f});
  // The sawn ends show pale wood.
  addPart(log, "Ends", Meshes::cylinder(), rgb(0xc9a477), {0.f, 0.2f, 0.f}, {0.34f, length + 0.02f, 0.34f},
          {0.f, 0.f, 90.f});
}

// Unlit parts keep the given colours, so the darker base stands in for shading. The puffs stay
// within the base's width even at the largest random offset.
void addCloud(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float size, glm::vec4 light, glm::vec4 shade) {
  GameObject& cloud = addGroup(parent, "Cloud", at);
  addGlowPart(cloud, "Base", Meshes::sphere(), shade, {0.f, -0.05f * size, 0.f}, {size, 0.22f * size, 0.45f * size});
  addGlowPart(cloud, "Puff", Meshes::sphere(), light, {-0.12f * size, 0.06f * size, 0.f},
              {0.5f * size, 0.32f * size, 0.38f * size});
  addGlowPart(cloud, "Puff2", Meshes::sphere(), light, {rng.range(0.1f, 0.22f) * size, 0.03f * size, 0.f},
              {0.42f * size, 0.26f * size, 0.34f * size});
}

// Height must stay below radius.y, or the widest part rises above the ground. With radius.y 16 and
// height 6 the centre lies at -10, and the visible foot is about 0.78 of the radius.
void addHill(GameObject& parent, glm::vec3 at, glm::vec3 radius, float height, glm::vec4 color) {
  // A squashed sphere sunk so that only its cap shows: radius.y below the ground, height above it.
  addPart(parent, "Hill", Meshes::sphere(), color, {at.x, height - radius.y, at.z}, 2.f * radius);
}

void addRidge(GameObject& parent, SceneryRandom& rng, glm::vec3 from, glm::vec3 to, int count, float minHeight,
              float maxHeight, glm::vec4 color) {
  // Count includes both ends, so it must be at least 2: 12 hills over 110 metres stand 10 apart.
  const float spacing = glm::length(to - from) / static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(count - 1));
    // Each hill reaches well past its neighbours' feet.
    const float reach = spacing * rng.range(0.9f, 1.3f);
    // A vertical radius of twice maxHeight keeps every centre at least maxHeight underground,
    // whatever height is drawn.
    addHill(parent, at + glm::vec3(rng.range(-0.2f, 0.2f) * spacing, 0.f, rng.range(-0.2f, 0.2f) * spacing),
            {reach, 2.f * maxHeight, reach}, rng.range(minHeight, maxHeight), vary(rng, color, 0.05f));
  }
}

// The cap is slightly larger than the rock's tip it covers, so the two cones do not share a
// surface. At height 40 it runs from 26.65 to 40.55.
void addMountain(GameObject& parent, glm::vec3 at, float radius, float height, glm::vec4 rock, glm::vec4 cap) {
  GameObject& peak = addGroup(parent, "Mountain", at);
  addPart(peak, "Rock", Meshes::cone(), rock, {0.f, 0.5f * height, 0.f}, {2.f * radius, height, 2.f * radius});
  addPart(peak, "Cap", Meshes::cone(), cap, {0.f, 0.5f * height + 0.34f * height, 0.f},
          {2.f * radius * 0.34f + 0.5f, 0.34f * height + 0.3f, 2.f * radius * 0.34f + 0.5f});
}

// The group stands at the middle so the rails can be centred, while posts count from x0. Spacing
// must be positive.
void addFenceAlongX(GameObject& parent, float x0, float x1, float z, float spacing, glm::vec4 wood) {
  GameObject& fence = addGroup(parent, "Fence", {0.5f * (x0 + x1), 0.f, z});
  const float half = 0.5f * (x1 - x0);
  // Rounding down can leave the rails running past the last post: 62 metres at spacing 3 gives 21
  // posts, the last 2 metres short of x1.
  const int posts = static_cast<int>(std::floor((x1 - x0) / spacing)) + 1;
  for (int i = 0; i < posts; ++i)
    addPart(fence, "Post", Meshes::box(), wood, {-half + spacing * static_cast<float>(i), 0.55f, 0.f},
            {0.12f, 1.1f, 0.12f});
  // The rails are fixed to the posts' -z faces, which look towards the range when the fence stands
  // on the far side.
  addPart(fence, "RailTop", Meshes::box(), wood, {0.f, 0.95f, -0.07f}, {x1 - x0, 0.1f, 0.04f});
  addPart(fence, "RailLow", Meshes::box(), wood, {0.f, 0.5f, -0.07f}, {x1 - x0, 0.1f, 0.04f});
}

// The stem starts just inside the body's top, so its 12 degree lean opens no gap.
void addPumpkin(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float size) {
  GameObject& pumpkin = addGroup(parent, "Pumpkin", at, {0.f, rng.range(0.f, 360.f), 0.f});
  addPart(pumpkin, "Body", Meshes::sphere(), vary(rng, rgb(0xe5751c), 0.08f), {0.f, 0.32f * size, 0.f},
          {size, 0.68f * size, size});
  addPart(pumpkin, "Stem", Meshes::cylinder(), rgb(0x4e5a22), {0.f, 0.7f * size, 0.f},
          {0.08f * size, 0.16f * size, 0.08f * size}, {0.f, 0.f, 12.f});
}

// The balls overlap, and the base sinks about 0.05 into the ground. At yaw 0 the face looks along
// -z.
void addSnowman(GameObject& parent, glm::vec3 at, float yaw) {
  GameObject& man = addGroup(parent, "Snowman", at, {0.f, yaw, 0.f});
  const glm::vec4 snow = rgb(0xf4f6fc);
  addPart(man, "Base", Meshes::sphere(), snow, {0.f, 0.42f, 0.f}, glm::vec3(0.95f));
  addPart(man, "Body", Meshes::sphere(), snow, {0.f, 1.08f, 0.f}, glm::vec3(0.68f));
  addPart(man, "Head", Meshes::sphere(), snow, {0.f, 1.58f, 0.f}, glm::vec3(0.46f));
  // Turning by -90 about x points the cone's tip along -z; its root lies 0.04 inside the head.
  addPart(man, "Nose", Meshes::cone(), rgb(0xf07a1a), {0.f, 1.58f, -0.3f}, {0.07f, 0.22f, 0.07f}, {-90.f, 0.f, 0.f});
  addPart(man, "Scarf", Meshes::cylinder(), rgb(0xc3262c), {0.f, 1.36f, 0.f}, {0.5f, 0.1f, 0.5f});
  addPart(man, "Hat", Meshes::cylinder(), rgb(0x1e1e24), {0.f, 1.86f, 0.f}, {0.3f, 0.28f, 0.3f});
  addPart(man, "Brim", Meshes::cylinder(), rgb(0x1e1e24), {0.f, 1.73f, 0.f}, {0.46f, 0.03f, 0.46f});
  addGroundShadow(man, glm::vec3(0.f), {0.6f, 0.6f});
}

void addLantern(GameObject& parent, glm::vec3 at, float height, glm::vec4 wood, glm::vec4 glow) {
  GameObject& lantern = addGroup(parent, "Lantern", at);
  addPart(lantern, "Post", Meshes::box(), wood, {0.f, 0.5f * height, 0.f}, {0.08f, height, 0.08f});
  addPart(lantern, "Cap", Meshes::box(), rgb(0x222226), {0.f, height + 0.2f, 0.f}, {0.24f, 0.05f, 0.24f});
  addGlowPart(lantern, "Light", Meshes::box(), glow, {0.f, height + 0.08f, 0.f}, {0.17f, 0.2f, 0.17f});
  // A soft halo of light on the snow round the post.
  addGlowPart(lantern, "Pool", Meshes::disc(), glm::vec4(glm::vec3(glow), 0.22f), {0.f, 0.03f, 0.f},
              {1.8f, 1.8f, 1.f}, {90.f, 0.f, 0.f});
}

// The front faces -z at yaw 0. Each roof slope tilts down and outwards, and their inner edges meet
// near z = 0 at a height of about 4.4, with the eaves just past the walls.
void addCabin(GameObject& parent, glm::vec3 at, float yaw, glm::vec4 wood, glm::vec4 roof, glm::vec4 window) {
  GameObject& cabin = addGroup(parent, "Cabin", at, {0.f, yaw, 0.f});
  addPart(cabin, "Walls", Meshes::box(), wood, {0.f, 1.4f, 0.f}, {6.f, 2.8f, 4.5f});
  // Two roof slopes meeting over the middle.
  for (int side = -1; side <= 1; side += 2)
    addPart(cabin, "Roof", Meshes::box(), roof, {0.f, 3.45f, 1.15f * static_cast<float>(side)}, {6.8f, 0.25f, 3.f},
            {38.f * static_cast<float>(side), 0.f, 0.f});
  addPart(cabin, "Chimney", Meshes::box(), rgb(0x5a4c48), {1.8f, 4.f, 0.8f}, {0.5f, 1.5f, 0.5f});
  // Windows and door are set at -2.26 against a wall face at -2.25, so they stand 0.03 proud with
  // their backs buried in the wall.
  for (int i = -1; i <= 1; i += 2)
    addGlowPart(cabin, "Window", Meshes::box(), window, {1.5f * static_cast<float>(i), 1.5f, -2.26f},
                {0.9f, 0.8f, 0.04f});
  addPart(cabin, "Door", Meshes::box(), glm::vec4(glm::vec3(wood) * 0.6f, 1.f), {0.f, 1.f, -2.26f}, {0.9f, 2.f, 0.04f});
}

}  // namespace nock
