#include "scenes/Scenes.h"

#include "engine/engine.h"
#include "scenes/ArcadeScene.h"
#include "scenes/VersusScene.h"

namespace nock {

void registerScenes(Engine& engine) {
  // Build index 0 belongs to the menu, which this build does not have yet.
  engine.registerScene(1, "1_Arcade", buildArcadeScene);
  engine.registerScene(4, kVersusSceneName, buildVersusScene);
}

}  // namespace nock
