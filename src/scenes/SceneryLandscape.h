#pragma once
// A landscape as data: what tells the range's environments apart is their numbers — light and sky, the
// range's colours, and rows of scenery (what stands where, how many, how big, in which colours) — and one
// builder (buildEnvironment, SceneryEnvironments.h) lays any of them out.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/scene_lighting.h"
#include "scenes/SceneryRange.h"
#include "scenes/SceneryRegions.h"

namespace nock {

// `count` things of one kind at random places of a region, each of a random size and a colour picked from
// `colours`.
struct Scatter {
  enum class Kind {
    Broadleaf,  // a tree `size` high, its crown in the colour
    Pine,       // a conifer `size` high in the landscape's needle colour
    SnowyPine,  // the same with snow on every tier
    Bare,       // a tree without leaves
    MixedWood,  // seven in ten broadleaf, two pines a fifth taller, one bare
    Bush,       // `size` across
    Flowers,    // a clump of blossoms in the colour, on the landscape's foliage
    Pumpkin,    // `size` across
    Rock,       // `size` across
    Mound,      // a low heap (leaves, a drift): `size` long, `depth` wide, `height` high, lifted by `lift`
  };
  Kind kind;
  Region region;
  int count;
  float minSize, maxSize;
  std::vector<glm::vec4> colours;
  glm::vec2 depth{0.f};  // Mound only
  float height = 0.f;
  float lift = 0.f;
  std::string name = "Mound";
};

// One thing at a chosen place.
struct Placed {
  enum class Kind {
    RoundBale,   // straw in the colour, turned by `yaw`
    SquareBale,  // likewise
    Log,         // `size` long, in the colour
    Lantern,     // on a post `size` high, in the range's wood, lit in the landscape's glow
    Cabin,       // walls in the colour, the landscape's roof and glow
    Snowman,
  };
  Kind kind;
  glm::vec3 at;
  float size = 1.f;
  float yaw = 0.f;
  glm::vec4 colour{1.f};
};

// What stops the arrows at the end of the range.
enum class Backstop {
  Hedge,     // dark bushes in the first backstop colour
  LogWall,   // stacked logs in the two backstop colours
  SnowBank,  // boards in the range's wood and a bank of snow in the first backstop colour
};

// The far land of both views: a ridge of hills (or a row of peaks) across the end of the range and one
// along its far side.
struct Horizon {
  int count;
  glm::vec2 height;  // smallest and largest
  glm::vec2 radius;  // peaks only
  glm::vec4 colour;
  Region spread{};   // peaks only: how far each may stand off its even place on the line
};
struct FarLand {
  bool peaks = false;       // snow-capped mountains instead of rounded hills
  glm::vec4 cap{1.f};       // peaks only
  Horizon ahead, side;
};

// Clouds over one of the sky regions: `count` of them between two heights and two sizes.
struct CloudBank {
  Region region;
  int count;
  glm::vec2 height, size;
};

struct Landscape {
  uint64_t seed;  // the same trees in the same places on every load
  Lighting light;
  glm::vec3 sunTravel;  // the way the sunlight travels
  RangeLook look;
  glm::vec4 bark, needles, foliage, glow, roof;
  std::vector<Scatter> scatters;
  std::vector<Placed> placed;
  Backstop backstop;
  glm::vec4 backstopColours[2];
  FarLand farLand;
  glm::vec4 cloud, cloudShade;
  CloudBank cloudsAhead, cloudsSide;
};

// The range's three landscapes.
const Landscape& summerMeadow();
const Landscape& autumnForest();
const Landscape& snowyValley();

}  // namespace nock
