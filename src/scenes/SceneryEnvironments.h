#pragma once
// The environments of the range, each a complete dressing of the scene: ground, sky, sun, fog and scenery,
// laid out from a landscape's numbers (SceneryLandscape.h). Each carries its own light (a SceneLighting on
// its "Sun" child), so activating an environment's root makes its sky, sun and fog the scene's; the builder
// returns the root active.
//
// The landscapes by name:
// - "meadow": green grass and flowers, round hay bales, broadleaf trees, a blue sky with white clouds;
// - "autumn": orange, red and brown woods, fallen leaves, logs and pumpkins, a warm haze;
// - "snow": a snowy valley at dusk: snow-laden pines, mountains, a purple and orange sky, a low warm sun,
//   fog and lanterns along the range.
#include <string>

namespace nock {

class GameObject;
class SceneLighting;
struct Landscape;

struct EnvironmentVisual {
  GameObject* root = nullptr;
  GameObject* ground = nullptr;        // the ground plane at y = 0 (for the ground trigger)
  SceneLighting* lighting = nullptr;   // on the root's child "Sun"
};

EnvironmentVisual buildEnvironment(const Landscape& landscape, std::string name);
// The landscape named "meadow", "autumn" or "snow" under the object name `name`. Any other landscape is a
// fault of the scene: it throws std::invalid_argument.
EnvironmentVisual buildEnvironment(const std::string& landscape, std::string name);

}  // namespace nock
