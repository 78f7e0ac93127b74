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

EnvironmentVisual buildAutumnForest(std::string name) {
  SceneryRandom rng(0x5eed0002);
  EnvironmentVisual env;
  env.root = &GameObject::create(std::move(name));
  GameObject& root = *env.root;

  Lighting light;
  light.sunColor = {1.f, 0.80f, 0.55f};
  light.sunIntensity = 0.95f;
  light.ambientColor = {0.50f, 0.43f, 0.38f};
  light.skyTopColor = {0.47f, 0.58f, 0.72f};
  light.skyHorizonColor = {0.95f, 0.82f, 0.62f};
  light.skyGroundColor = {0.45f, 0.34f, 0.22f};
  // A warm haze thickening with distance: the far woods fade into it.
  light.fog = Lighting::Fog::Exponential;
  light.fogColor = {0.90f, 0.77f, 0.60f};
  light.fogDensity = 0.0065f;
  env.lighting = &addSun(root, light, {-0.5f, -0.55f, 0.65f});

  RangeLook look;
  look.ground = rgb(0x7a6a34);
  look.groundPatch[0] = rgb(0x9a6a30);  // drifts of fallen leaves
  look.groundPatch[1] = rgb(0x86592c);
  look.groundEdge = rgb(0x5a4526);
  look.lane[0] = rgb(0x7f8a3e);
  look.lane[1] = rgb(0x758238);
  look.chalk = rgb(0xefe9dc);
  look.wood = rgb(0x6e4a2c);
  look.flag = rgb(0xe0a020);
  env.ground = &addRangeGround(root, rng, look);
  addRangeFurniture(root, look);

  GameObject& scenery = addGroup(root, "Scenery");
  const glm::vec4 bark = rgb(0x4a3424);
  const glm::vec4 crowns[4] = {rgb(0xd8661c), rgb(0xb8321e), rgb(0xe4a526), rgb(0x8e4a22)};
  const glm::vec4 pine = rgb(0x2f4a2a);

  // A mixed wood: maples and beeches in their colours, dark pines among them, a few already bare.
  auto tree = [&](const Region& region, float minHeight, float maxHeight) {
    const glm::vec3 at = pick(rng, region);
    const float h = rng.range(minHeight, maxHeight);
    const int kind = rng.index(10);
    if (kind < 7) addBroadleafTree(scenery, rng, at, h, crowns[rng.index(4)], bark);
    else if (kind < 9) addPineTree(scenery, rng, at, h * 1.2f, pine, bark, false);
    else addBareTree(scenery, rng, at, h, bark);
  };
  for (int i = 0; i < 28; ++i) tree(kFarSide, 6.f, 11.f);
  for (int i = 0; i < 11; ++i) tree(kDownRange, 10.f, 16.f);
  for (int i = 0; i < 10; ++i) tree(kNearSide, 9.f, 15.f);
  for (int i = 0; i < 6; ++i) addBush(scenery, rng, pick(rng, kFarSide), rng.range(1.2f, 2.2f), crowns[3]);
  for (int i = 0; i < 6; ++i) addBush(scenery, rng, pick(rng, kNearSide), rng.range(1.6f, 3.f), crowns[rng.index(4)]);

  // A wall of stacked logs behind the targets.
  GameObject& wall = addGroup(scenery, "Backstop", {kRangeMinX - 1.5f, 0.f, 0.f});
  for (int row = 0; row < 5; ++row)
    for (int i = -1; i <= 1; i += 2)
      addLog(wall, {0.f, 0.38f * static_cast<float>(row), (row % 2 ? 4.3f : 4.6f) * static_cast<float>(i)}, 9.f,
             90.f, row % 2 ? bark : rgb(0x5c412a));

  // Fallen logs, pumpkins and heaps of leaves; on the near side only what lies low.
  addLog(scenery, {14.f, 0.f, 13.f}, 5.f, 20.f, bark);
  addLog(scenery, {-4.f, 0.f, 18.f}, 4.f, -35.f, bark);
  addLog(scenery, {44.f, 0.f, -9.5f}, 4.5f, 75.f, bark);
  for (int i = 0; i < 5; ++i) addPumpkin(scenery, rng, {kShooterX + rng.range(3.f, 9.f), 0.f, rng.range(-9.f, -7.f)}, rng.range(0.35f, 0.55f));
  for (int i = 0; i < 3; ++i) addPumpkin(scenery, rng, {rng.range(2.f, 30.f), 0.f, rng.range(8.f, 10.f)}, rng.range(0.4f, 0.6f));
  for (int i = 0; i < 14; ++i) {
    const glm::vec3 at = pick(rng, kNearStrip);
    addPart(scenery, "Leaves", Meshes::sphere(), crowns[rng.index(4)], {at.x, 0.04f, at.z},
            {rng.range(1.2f, 2.6f), 0.3f, rng.range(1.f, 2.f)}, {0.f, rng.range(0.f, 180.f), 0.f});
  }
  for (int i = 0; i < 4; ++i) addRock(scenery, rng, pick(rng, kNearStrip), rng.range(0.5f, 0.9f), rgb(0x857d72));

  // Far land: ridges of wooded hills fading into the haze; a pale autumn sky with few clouds.
  addRidge(scenery, rng, kHorizonAheadFrom, kHorizonAheadTo, 9, 24.f, 48.f, rgb(0x9a6a34));
  addRidge(scenery, rng, kHorizonSideFrom, kHorizonSideTo, 12, 4.f, 8.f, rgb(0xa8743a));
  const glm::vec4 cloud = rgb(0xfbf1e2), cloudShade = rgb(0xe8d6c0);
  for (int i = 0; i < 4; ++i) {
    glm::vec3 at = pick(rng, kSkyAhead);
    at.y = rng.range(50.f, 100.f);
    addCloud(scenery, rng, at, rng.range(60.f, 100.f), cloud, cloudShade);
  }
  for (int i = 0; i < 5; ++i) {
    glm::vec3 at = pick(rng, kSkySide);
    at.y = rng.range(14.f, 30.f);
    addCloud(scenery, rng, at, rng.range(8.f, 15.f), cloud, cloudShade);
  }
  return env;
}

}  // namespace nock
