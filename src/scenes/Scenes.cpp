#include "scenes/Scenes.h"

#include "engine/engine.h"
#include "scenes/ArcadeScene.h"
#include "scenes/DistanceScene.h"
#include "scenes/TimeAttackScene.h"
#include "scenes/VersusScene.h"

namespace nock {

void registerScenes(Engine& engine) {
  // Build index 0 belongs to the menu, which this build does not have yet.
  engine.registerScene(1, "1_Arcade", buildArcadeScene);
  engine.registerScene(2, "My_Time_Mode", buildTimeAttackScene);
  engine.registerScene(3, "My_Distance_Mode", buildDistanceScene);
  engine.registerScene(4, kVersusSceneName, buildVersusScene);
}

}  // namespace nock
