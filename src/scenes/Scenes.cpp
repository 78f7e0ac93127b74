#include "scenes/Scenes.h"

#include "engine/engine.h"
#include "scenes/ArcadeScene.h"
#include "scenes/DistanceScene.h"
#include "scenes/MenuScene.h"
#include "scenes/TimeAttackScene.h"
#include "scenes/VersusScene.h"

namespace nock {

void registerScenes(Engine& engine) {
  engine.registerScene(0, "Menu", buildMenuScene);
  engine.registerScene(1, "1_Arcade", buildArcadeScene);
  engine.registerScene(2, "My_Time_Mode", buildTimeAttackScene);
  engine.registerScene(3, "My_Distance_Mode", buildDistanceScene);
  engine.registerScene(4, kVersusSceneName, buildVersusScene);
}

}  // namespace nock
