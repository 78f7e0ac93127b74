#pragma once
// The three environments of the range, each a complete dressing of the scene: ground, sky, sun, fog and
// scenery. Each carries its own light (a SceneLighting on its "Sun" child), so activating an environment's
// root makes its sky, sun and fog the scene's; the builders return the root active.
#include <string>

namespace nock {

class GameObject;
class SceneLighting;

struct EnvironmentVisual {
  GameObject* root = nullptr;
  GameObject* ground = nullptr;        // the ground plane at y = 0 (for the ground trigger)
  SceneLighting* lighting = nullptr;   // on the root's child "Sun"
};

// The landscape named "meadow", "autumn" or "snow" (below), under the object name `name`. Any other
// landscape is a fault of the scene: it throws std::invalid_argument.
EnvironmentVisual buildEnvironment(const std::string& landscape, std::string name);

// Green grass and flowers, round hay bales, broadleaf trees, a blue sky with white clouds.
EnvironmentVisual buildSummerMeadow(std::string name = "Envirnment1");
// Orange, red and brown woods, fallen leaves on the ground, logs and pumpkins, a warm haze.
EnvironmentVisual buildAutumnForest(std::string name = "Envirnment2");
// A snowy valley at dusk: snow-laden pines, mountains, a purple and orange sky, a low warm sun, fog and
// lanterns along the range.
EnvironmentVisual buildSnowyValley(std::string name = "Envirnment3");

}  // namespace nock
