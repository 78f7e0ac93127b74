#include "scenes/Scenes.h"

#include "engine/engine.h"
#include "scenes/ArcadeScene.h"
#include "scenes/MenuScene.h"

namespace nock {

void registerScenes(Engine& engine) {
  engine.registerScene(0, "Menu", buildMenuScene);
  engine.registerScene(1, "1_Arcade", buildArcadeScene);
}

}  // namespace nock
