// A snowy valley at dusk: snow-laden pines, mountains, a purple and orange sky, a low warm sun, fog and
// lanterns along the range.
#include "scenes/SceneryLandscape.h"
#include "scenes/SceneryParts.h"

namespace nock {

const Landscape& snowyValley() {
  static const Landscape land = [] {
    Landscape l;
    l.seed = 0x5eed0003;
    l.light.sunColor = {1.f, 0.62f, 0.38f};
    l.light.sunIntensity = 0.85f;
    l.light.ambientColor = {0.48f, 0.47f, 0.66f};
    l.light.skyTopColor = {0.21f, 0.17f, 0.42f};
    l.light.skyHorizonColor = {1.f, 0.62f, 0.42f};
    l.light.skyGroundColor = {0.62f, 0.58f, 0.72f};
    l.light.fog = Lighting::Fog::Linear;
    l.light.fogColor = {0.86f, 0.64f, 0.62f};
    l.light.fogStart = 25.f;
    l.light.fogEnd = 420.f;
    // Low in the sky: long warm light grazing the snow, from over the shooter's right shoulder.
    l.sunTravel = {-0.55f, -0.3f, 0.78f};

    l.look.ground = rgb(0xeef1f8);
    l.look.groundPatch[0] = rgb(0xdfe4f2);  // wind-blown hollows in shadow
    l.look.groundPatch[1] = rgb(0xf8f8fb);
    l.look.groundEdge = rgb(0xb8b6d4);
    l.look.lane[0] = rgb(0xd6dae8);  // trodden snow
    l.look.lane[1] = rgb(0xdde0ec);
    l.look.chalk = rgb(0x2c3a6a);  // the lines are painted blue, white would vanish
    l.look.wood = rgb(0x5e4030);
    l.look.flag = rgb(0x2f6fd0);
    l.bark = rgb(0x3c2c24);
    l.needles = rgb(0x24433a);
    l.glow = rgb(0xffc86a);
    l.roof = rgb(0xf4f5fa);

    using K = Scatter::Kind;
    // Snow-laden pines and a few bare trees; drifts and rocks on the near side stay low.
    l.scatters = {
        {K::SnowyPine, kFarSide, 21, 6.f, 12.f, {}},
        {K::SnowyPine, kDownRange, 7, 10.f, 20.f, {}},
        {K::SnowyPine, kNearSide, 5, 9.f, 18.f, {}},
        {K::Bare, kFarSide, 2, 6.f, 10.f, {}},
        {K::Mound, kLowStrip(2.5f), 7, 2.f, 5.f, {rgb(0xf6f7fb)}, {1.5f, 3.f}, 0.8f, 0.f, "Drift"},
        {K::Rock, kNearStrip, 4, 0.5f, 0.9f, {rgb(0x6e6a78)}},
    };
    // Lanterns along the far edge of the lane, low ones on the near edge; cabins lit for the evening.
    using P = Placed::Kind;
    for (int i = 0; i < 5; ++i) {
      const float x = kShooterX - 8.f - 9.f * static_cast<float>(i);
      l.placed.push_back({P::Lantern, {x, 0.f, 5.6f}, 1.5f});
      l.placed.push_back({P::Lantern, {x + 4.f, 0.f, -5.6f}, 0.3f});
    }
    l.placed.push_back({P::Cabin, {62.f, 0.f, 24.f}, 1.f, 0.f, rgb(0x6a4630)});
    l.placed.push_back({P::Cabin, {-70.f, 0.f, 18.f}, 1.f, 70.f, rgb(0x6a4630)});
    l.placed.push_back({P::Snowman, {kShooterX - 6.f, 0.f, 9.f}, 1.f, 20.f});
    // A snow bank on boards behind the targets.
    l.backstop = Backstop::SnowBank;
    l.backstopColours[0] = rgb(0xf2f4fa);

    // The valley's walls: snow-capped mountains ahead and along the far side, and pink clouds in the dusk.
    l.farLand.peaks = true;
    l.farLand.cap = rgb(0xf6eef2);
    l.farLand.ahead = {9, {70.f, 150.f}, {70.f, 110.f}, rgb(0x6c6488), {-40.f, 40.f, -25.f, 25.f}};
    l.farLand.side = {10, {9.f, 17.f}, {24.f, 36.f}, rgb(0x6c6488), {-12.f, 12.f, 0.f, 60.f}};
    l.cloud = rgb(0xf3a9a0);
    l.cloudShade = rgb(0xb87a98);
    l.cloudsAhead = {kSkyAhead, 5, {60.f, 120.f}, {60.f, 100.f}};
    l.cloudsSide = {kSkySide, 5, {15.f, 30.f}, {8.f, 15.f}};
    return l;
  }();
  return land;
}

}  // namespace nock
