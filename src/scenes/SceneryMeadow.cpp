// Green grass and flowers, round hay bales, broadleaf trees, a blue sky with white clouds.
#include "scenes/SceneryLandscape.h"
#include "scenes/SceneryParts.h"

namespace nock {

const Landscape& summerMeadow() {
  static const Landscape land = [] {
    Landscape l;
    l.seed = 0x5eed0001;
    l.light.sunColor = {1.f, 0.97f, 0.90f};
    l.light.sunIntensity = 1.f;
    l.light.ambientColor = {0.44f, 0.48f, 0.55f};
    l.light.skyTopColor = {0.20f, 0.45f, 0.86f};
    l.light.skyHorizonColor = {0.74f, 0.86f, 0.97f};
    l.light.skyGroundColor = {0.40f, 0.55f, 0.30f};
    l.light.fog = Lighting::Fog::Linear;
    l.light.fogColor = {0.76f, 0.86f, 0.95f};
    l.light.fogStart = 70.f;
    l.light.fogEnd = 650.f;
    // High over the shooter's right shoulder and behind the side camera: both views see lit faces.
    l.sunTravel = {-0.45f, -0.75f, 0.5f};

    l.look.ground = rgb(0x5f9e3c);
    l.look.groundPatch[0] = rgb(0x6fae44);
    l.look.groundPatch[1] = rgb(0x548f35);
    l.look.groundEdge = rgb(0x4d7f30);
    l.look.lane[0] = rgb(0x72b24a);
    l.look.lane[1] = rgb(0x68a743);
    l.look.chalk = rgb(0xf6f6f0);
    l.look.wood = rgb(0x8a6038);
    l.look.flag = rgb(0xd8322a);
    l.bark = rgb(0x5b4330);
    l.foliage = rgb(0x4f9a34);

    const std::vector<glm::vec4> leaves = {rgb(0x3f8a2e), rgb(0x4f9a34), rgb(0x2f7430)};
    // Wild flowers: white daisies, buttercups, poppies, cornflowers.
    const std::vector<glm::vec4> blossoms = {rgb(0xf7f5ee), rgb(0xf5d130), rgb(0xe03a2a), rgb(0x6b72e0)};
    using K = Scatter::Kind;
    // The backdrop: broadleaf trees in loose groups, bushes at their feet; flowers along the lane.
    l.scatters = {
        {K::Broadleaf, kFarSide, 26, 6.f, 11.f, leaves},
        {K::Broadleaf, kDownRange, 8, 9.f, 15.f, leaves},
        {K::Broadleaf, kNearSide, 7, 8.f, 14.f, leaves},
        {K::Bush, kFarSide, 8, 1.2f, 2.4f, leaves},
        {K::Bush, kNearSide, 6, 1.6f, 3.f, leaves},
        {K::Flowers, kNearStrip, 12, 0.f, 0.f, blossoms},
        {K::Flowers, Region{-10.f, 44.f, kRangeHalfWidth + 1.6f, 10.f}, 6, 0.f, 0.f, blossoms},
    };
    // Round bales left in the field on the far side, square ones (low enough) on the near side.
    const glm::vec4 straw = rgb(0xd9b25c);
    using P = Placed::Kind;
    l.placed = {
        {P::RoundBale, {-1.2f, 0.f, 15.5f}, 1.f, 30.f, straw},   {P::RoundBale, {10.4f, 0.f, 19.f}, 1.f, 120.f, straw},
        {P::RoundBale, {20.1f, 0.f, 13.2f}, 1.f, 75.f, straw},   {P::RoundBale, {56.3f, 0.f, 17.8f}, 1.f, 160.f, straw},
        {P::RoundBale, {69.2f, 0.f, 21.f}, 1.f, 10.f, straw},    {P::SquareBale, {6.f, 0.f, -10.f}, 1.f, 12.f, straw},
        {P::SquareBale, {7.4f, 0.f, -10.6f}, 1.f, -20.f, straw}, {P::SquareBale, {52.f, 0.f, -9.5f}, 1.f, 70.f, straw},
    };
    // A hedge of dark bushes behind the targets stops the eye, and the arrows that miss.
    l.backstop = Backstop::Hedge;
    l.backstopColours[0] = rgb(0x2c6626);

    // Far land and sky: ridges of blue-green hills and white clouds, one set for each view.
    l.farLand.ahead = {9, {22.f, 45.f}, {}, rgb(0x6d9d68)};
    l.farLand.side = {12, {4.f, 8.f}, {}, rgb(0x9cc4a0)};
    l.cloud = rgb(0xffffff);
    l.cloudShade = rgb(0xe3ebf4);
    l.cloudsAhead = {kSkyAhead, 6, {45.f, 100.f}, {50.f, 90.f}};
    l.cloudsSide = {kSkySide, 7, {13.f, 30.f}, {7.f, 14.f}};
    return l;
  }();
  return land;
}

}  // namespace nock
