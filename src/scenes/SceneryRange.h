#pragma once
// What every environment's range has, in the environment's own colours: the ground with its mown lane, and
// the range furniture (shooting line, distance markers, a flag mast, the rope on the near side, the fence on
// the far side, the shooter's bench, ground quiver and shelter).
#include <glm/vec4.hpp>

namespace nock {

class GameObject;
class SceneryRandom;

struct RangeLook {
  glm::vec4 ground;
  glm::vec4 groundPatch[2];  // broad patches that break up the plain ground
  glm::vec4 groundEdge;      // the ground's cut edge, seen below the horizon by a level side view
  glm::vec4 lane[2];         // the lane's stripes
  glm::vec4 chalk;           // shooting line, marker posts
  glm::vec4 wood;
  glm::vec4 flag;
};

// Returns the ground plane: y = 0, facing up, reaching far beyond the play area.
GameObject& addRangeGround(GameObject& environment, SceneryRandom& rng, const RangeLook& look);
void addRangeFurniture(GameObject& environment, const RangeLook& look);

}  // namespace nock
