#include <glm/common.hpp>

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

EnvironmentVisual buildSnowyValley(std::string name) {
  SceneryRandom rng(0x5eed0003);
  EnvironmentVisual env;
  env.root = &GameObject::create(std::move(name));
  GameObject& root = *env.root;

  Lighting light;
  light.sunColor = {1.f, 0.62f, 0.38f};
  light.sunIntensity = 0.85f;
  light.ambientColor = {0.48f, 0.47f, 0.66f};
  light.skyTopColor = {0.21f, 0.17f, 0.42f};
  light.skyHorizonColor = {1.f, 0.62f, 0.42f};
  light.skyGroundColor = {0.62f, 0.58f, 0.72f};
  light.fog = Lighting::Fog::Linear;
  light.fogColor = {0.86f, 0.64f, 0.62f};
  light.fogStart = 25.f;
  light.fogEnd = 420.f;
  // Low in the sky: long warm light grazing the snow, from over the shooter's right shoulder.
  env.lighting = &addSun(root, light, {-0.55f, -0.3f, 0.78f});

  RangeLook look;
  look.ground = rgb(0xeef1f8);
  look.groundPatch[0] = rgb(0xdfe4f2);  // wind-blown hollows in shadow
  look.groundPatch[1] = rgb(0xf8f8fb);
  look.groundEdge = rgb(0xb8b6d4);
  look.lane[0] = rgb(0xd6dae8);  // trodden snow
  look.lane[1] = rgb(0xdde0ec);
  look.chalk = rgb(0x2c3a6a);   // the lines are painted blue, white would vanish
  look.wood = rgb(0x5e4030);
  look.flag = rgb(0x2f6fd0);
  env.ground = &addRangeGround(root, rng, look);
  addRangeFurniture(root, look);

  GameObject& scenery = addGroup(root, "Scenery");
  const glm::vec4 bark = rgb(0x3c2c24);
  const glm::vec4 needles = rgb(0x24433a);

  for (int i = 0; i < 21; ++i)
    addPineTree(scenery, rng, pick(rng, kFarSide), rng.range(6.f, 12.f), needles, bark, true);
  for (int i = 0; i < 7; ++i)
    addPineTree(scenery, rng, pick(rng, kDownRange), rng.range(10.f, 20.f), needles, bark, true);
  for (int i = 0; i < 5; ++i)
    addPineTree(scenery, rng, pick(rng, kNearSide), rng.range(9.f, 18.f), needles, bark, true);
  for (int i = 0; i < 2; ++i) addBareTree(scenery, rng, pick(rng, kFarSide), rng.range(6.f, 10.f), bark);

  // A snow bank on boards behind the targets.
  GameObject& bank = addGroup(scenery, "Backstop", {kRangeMinX - 1.5f, 0.f, 0.f});
  addPart(bank, "Boards", Meshes::box(), look.wood, {0.3f, 1.2f, 0.f}, {0.2f, 2.4f, 17.f});
  addPart(bank, "Snow", Meshes::sphere(), rgb(0xf2f4fa), {-0.6f, 0.f, 0.f}, {3.2f, 5.6f, 19.f});

  // Lanterns along the far edge of the lane, low ones on the near edge; a cabin lit for the evening.
  const glm::vec4 glow = rgb(0xffc86a);
  for (int i = 0; i < 5; ++i) {
    const float x = kShooterX - 8.f - 9.f * static_cast<float>(i);
    addLantern(scenery, {x, 0.f, 5.6f}, 1.5f, look.wood, glow);
    addLantern(scenery, {x + 4.f, 0.f, -5.6f}, 0.3f, look.wood, glow);
  }
  addCabin(scenery, {62.f, 0.f, 24.f}, 0.f, rgb(0x6a4630), rgb(0xf4f5fa), glow);
  addCabin(scenery, {-70.f, 0.f, 18.f}, 70.f, rgb(0x6a4630), rgb(0xf4f5fa), glow);
  addSnowman(scenery, {kShooterX - 6.f, 0.f, 9.f}, 20.f);

  // Drifts on the near side stay low.
  for (int i = 0; i < 7; ++i) {
    const glm::vec3 at = pick(rng, kNearStrip);
    addPart(scenery, "Drift", Meshes::sphere(), rgb(0xf6f7fb), {at.x, 0.f, at.z},
            {rng.range(2.f, 5.f), 0.8f, rng.range(1.5f, 3.f)}, {0.f, rng.range(0.f, 180.f), 0.f});
  }
  for (int i = 0; i < 4; ++i) addRock(scenery, rng, pick(rng, kNearStrip), rng.range(0.5f, 0.9f), rgb(0x6e6a78));

  // The valley's walls: snow-capped mountains ahead and along the far side, and pink clouds in the dusk.
  const glm::vec4 rock = rgb(0x6c6488), cap = rgb(0xf6eef2);
  for (int i = 0; i < 9; ++i) {
    const glm::vec3 at = glm::mix(kHorizonAheadFrom, kHorizonAheadTo, static_cast<float>(i) / 8.f);
    addMountain(scenery, at + glm::vec3(rng.range(-40.f, 40.f), 0.f, rng.range(-25.f, 25.f)), rng.range(70.f, 110.f),
                rng.range(70.f, 150.f), rock, cap);
  }
  for (int i = 0; i < 10; ++i) {
    const glm::vec3 at = glm::mix(kHorizonSideFrom, kHorizonSideTo, static_cast<float>(i) / 9.f);
    addMountain(scenery, at + glm::vec3(rng.range(-12.f, 12.f), 0.f, rng.range(0.f, 60.f)), rng.range(24.f, 36.f),
                rng.range(9.f, 17.f), rock, cap);
  }
  const glm::vec4 cloud = rgb(0xf3a9a0), cloudShade = rgb(0xb87a98);
  for (int i = 0; i < 5; ++i) {
    glm::vec3 at = pick(rng, kSkyAhead);
    at.y = rng.range(60.f, 120.f);
    addCloud(scenery, rng, at, rng.range(60.f, 100.f), cloud, cloudShade);
  }
  for (int i = 0; i < 5; ++i) {
    glm::vec3 at = pick(rng, kSkySide);
    at.y = rng.range(15.f, 30.f);
    addCloud(scenery, rng, at, rng.range(8.f, 15.f), cloud, cloudShade);
  }
  return env;
}

}  // namespace nock
