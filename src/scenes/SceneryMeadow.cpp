#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/scene_lighting.h"
#include "scenes/SceneryEnvironments.h"
#include "scenes/SceneryParts.h"
#include "scenes/SceneryProps.h"
#include "scenes/SceneryRange.h"
#include "scenes/SceneryRegions.h"
#include "scenes/ScenerySun.h"

namespace nock {

EnvironmentVisual buildSummerMeadow(std::string name) {
  SceneryRandom rng(0x5eed0001);
  EnvironmentVisual env;
  env.root = &GameObject::create(std::move(name));
  GameObject& root = *env.root;

  Lighting light;
  light.sunColor = {1.f, 0.97f, 0.90f};
  light.sunIntensity = 1.f;
  light.ambientColor = {0.44f, 0.48f, 0.55f};
  light.skyTopColor = {0.20f, 0.45f, 0.86f};
  light.skyHorizonColor = {0.74f, 0.86f, 0.97f};
  light.skyGroundColor = {0.40f, 0.55f, 0.30f};
  light.fog = Lighting::Fog::Linear;
  light.fogColor = {0.76f, 0.86f, 0.95f};
  light.fogStart = 70.f;
  light.fogEnd = 650.f;
  // High over the shooter's right shoulder and behind the side camera: both views see lit faces.
  env.lighting = &addSun(root, light, {-0.45f, -0.75f, 0.5f});

  RangeLook look;
  look.ground = rgb(0x5f9e3c);
  look.groundPatch[0] = rgb(0x6fae44);
  look.groundPatch[1] = rgb(0x548f35);
  look.groundEdge = rgb(0x4d7f30);
  look.lane[0] = rgb(0x72b24a);
  look.lane[1] = rgb(0x68a743);
  look.chalk = rgb(0xf6f6f0);
  look.wood = rgb(0x8a6038);
  look.flag = rgb(0xd8322a);
  env.ground = &addRangeGround(root, rng, look);
  addRangeFurniture(root, look);

  GameObject& scenery = addGroup(root, "Scenery");
  const glm::vec4 bark = rgb(0x5b4330);
  const glm::vec4 leaves[3] = {rgb(0x3f8a2e), rgb(0x4f9a34), rgb(0x2f7430)};
  const glm::vec4 straw = rgb(0xd9b25c);

  // The backdrop: broadleaf trees in loose groups, bushes at their feet.
  for (int i = 0; i < 26; ++i)
    addBroadleafTree(scenery, rng, pick(rng, kFarSide), rng.range(6.f, 11.f), leaves[rng.index(3)], bark);
  for (int i = 0; i < 8; ++i)
    addBroadleafTree(scenery, rng, pick(rng, kDownRange), rng.range(9.f, 15.f), leaves[rng.index(3)], bark);
  for (int i = 0; i < 7; ++i)
    addBroadleafTree(scenery, rng, pick(rng, kNearSide), rng.range(8.f, 14.f), leaves[rng.index(3)], bark);
  for (int i = 0; i < 8; ++i) addBush(scenery, rng, pick(rng, kFarSide), rng.range(1.2f, 2.4f), leaves[rng.index(3)]);
  for (int i = 0; i < 6; ++i) addBush(scenery, rng, pick(rng, kNearSide), rng.range(1.6f, 3.f), leaves[rng.index(3)]);

  // Round bales left in the field on the far side, square ones (low enough) on the near side.
  const float baleX[] = {-2.f, 9.f, 21.f, 55.f, 70.f};
  for (float x : baleX) addRoundBale(scenery, {x + rng.range(-2.f, 2.f), 0.f, rng.range(12.f, 22.f)}, rng.range(0.f, 180.f), straw);
  addSquareBale(scenery, {6.f, 0.f, -10.f}, 12.f, straw);
  addSquareBale(scenery, {7.4f, 0.f, -10.6f}, -20.f, straw);
  addSquareBale(scenery, {52.f, 0.f, -9.5f}, 70.f, straw);

  // A hedge of dark bushes behind the targets stops the eye, and the arrows that miss.
  GameObject& hedge = addGroup(scenery, "Backstop", {kRangeMinX - 1.5f, 0.f, 0.f});
  for (int i = 0; i < 9; ++i)
    addBush(hedge, rng, {rng.range(-0.6f, 0.6f), 0.f, -9.f + 2.25f * static_cast<float>(i)}, rng.range(2.6f, 3.2f),
            rgb(0x2c6626));

  // Wild flowers: white daisies, buttercups, poppies, cornflowers.
  const glm::vec4 blossoms[4] = {rgb(0xf7f5ee), rgb(0xf5d130), rgb(0xe03a2a), rgb(0x6b72e0)};
  for (int i = 0; i < 12; ++i) addFlowerClump(scenery, rng, pick(rng, kNearStrip), blossoms[rng.index(4)], leaves[1]);
  for (int i = 0; i < 6; ++i)
    addFlowerClump(scenery, rng, {rng.range(-10.f, 44.f), 0.f, rng.range(kRangeHalfWidth + 1.6f, 10.f)},
                   blossoms[rng.index(4)], leaves[1]);

  // Far land and sky: ridges of blue-green hills and white clouds, one set for each view.
  addRidge(scenery, rng, kHorizonAheadFrom, kHorizonAheadTo, 9, 22.f, 45.f, rgb(0x6d9d68));
  addRidge(scenery, rng, kHorizonSideFrom, kHorizonSideTo, 12, 4.f, 8.f, rgb(0x9cc4a0));
  const glm::vec4 cloud = rgb(0xffffff), cloudShade = rgb(0xe3ebf4);
  for (int i = 0; i < 6; ++i) {
    glm::vec3 at = pick(rng, kSkyAhead);
    at.y = rng.range(45.f, 100.f);
    addCloud(scenery, rng, at, rng.range(50.f, 90.f), cloud, cloudShade);
  }
  for (int i = 0; i < 7; ++i) {
    glm::vec3 at = pick(rng, kSkySide);
    at.y = rng.range(13.f, 30.f);
    addCloud(scenery, rng, at, rng.range(7.f, 14.f), cloud, cloudShade);
  }
  return env;
}

}  // namespace nock
