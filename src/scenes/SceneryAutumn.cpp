// Orange, red and brown woods, fallen leaves on the ground, logs and pumpkins, a warm haze.
#include "scenes/SceneryLandscape.h"
#include "scenes/SceneryParts.h"

namespace nock {

const Landscape& autumnForest() {
  static const Landscape land = [] {
    Landscape l;
    l.seed = 0x5eed0002;
    l.light.sunColor = {1.f, 0.80f, 0.55f};
    l.light.sunIntensity = 0.95f;
    l.light.ambientColor = {0.50f, 0.43f, 0.38f};
    l.light.skyTopColor = {0.47f, 0.58f, 0.72f};
    l.light.skyHorizonColor = {0.95f, 0.82f, 0.62f};
    l.light.skyGroundColor = {0.45f, 0.34f, 0.22f};
    // A warm haze thickening with distance: the far woods fade into it.
    l.light.fog = Lighting::Fog::Exponential;
    l.light.fogColor = {0.90f, 0.77f, 0.60f};
    l.light.fogDensity = 0.0065f;
    l.sunTravel = {-0.5f, -0.55f, 0.65f};

    l.look.ground = rgb(0x7a6a34);
    l.look.groundPatch[0] = rgb(0x9a6a30);  // drifts of fallen leaves
    l.look.groundPatch[1] = rgb(0x86592c);
    l.look.groundEdge = rgb(0x5a4526);
    l.look.lane[0] = rgb(0x7f8a3e);
    l.look.lane[1] = rgb(0x758238);
    l.look.chalk = rgb(0xefe9dc);
    l.look.wood = rgb(0x6e4a2c);
    l.look.flag = rgb(0xe0a020);
    l.bark = rgb(0x4a3424);
    l.needles = rgb(0x2f4a2a);

    const std::vector<glm::vec4> crowns = {rgb(0xd8661c), rgb(0xb8321e), rgb(0xe4a526), rgb(0x8e4a22)};
    using K = Scatter::Kind;
    // A mixed wood: maples and beeches in their colours, dark pines among them, a few already bare. Pumpkins,
    // heaps of leaves and rocks; on the near side only what lies low.
    l.scatters = {
        {K::MixedWood, kFarSide, 28, 6.f, 11.f, crowns},
        {K::MixedWood, kDownRange, 11, 10.f, 16.f, crowns},
        {K::MixedWood, kNearSide, 10, 9.f, 15.f, crowns},
        {K::Bush, kFarSide, 6, 1.2f, 2.2f, {crowns[3]}},
        {K::Bush, kNearSide, 6, 1.6f, 3.f, crowns},
        {K::Pumpkin, Region{kShooterX + 3.f, kShooterX + 9.f, -9.f, -7.f}, 5, 0.35f, 0.55f, {}},
        {K::Pumpkin, Region{2.f, 30.f, 8.f, 10.f}, 3, 0.4f, 0.6f, {}},
        {K::Mound, kLowStrip(1.3f), 14, 1.2f, 2.6f, crowns, {1.f, 2.f}, 0.3f, 0.04f, "Leaves"},
        {K::Rock, kNearStrip, 4, 0.5f, 0.9f, {rgb(0x857d72)}},
    };
    // Fallen logs.
    using P = Placed::Kind;
    l.placed = {{P::Log, {14.f, 0.f, 13.f}, 5.f, 20.f, l.bark},
                {P::Log, {-4.f, 0.f, 18.f}, 4.f, -35.f, l.bark},
                {P::Log, {44.f, 0.f, -9.5f}, 4.5f, 75.f, l.bark}};
    // A wall of stacked logs behind the targets.
    l.backstop = Backstop::LogWall;
    l.backstopColours[0] = l.bark;
    l.backstopColours[1] = rgb(0x5c412a);

    // Far land: ridges of wooded hills fading into the haze; a pale autumn sky with few clouds.
    l.farLand.ahead = {9, {24.f, 48.f}, {}, rgb(0x9a6a34)};
    l.farLand.side = {12, {4.f, 8.f}, {}, rgb(0xa8743a)};
    l.cloud = rgb(0xfbf1e2);
    l.cloudShade = rgb(0xe8d6c0);
    l.cloudsAhead = {kSkyAhead, 4, {50.f, 100.f}, {60.f, 100.f}};
    l.cloudsSide = {kSkySide, 5, {14.f, 30.f}, {8.f, 15.f}};
    return l;
  }();
  return land;
}

}  // namespace nock
