#include "scenes/ArcadeScene.h"

#include "engine/game_object.h"
#include "modes/ControllerArcade.h"
#include "scenes/ActiveTargetFace.h"
#include "scenes/GameUi.h"
#include "scenes/RangeScene.h"

namespace nock {

ArcadeSceneParts buildArcadeSceneParts() {
  ControllerArcade* story = nullptr;
  RangeSceneRequest request;
  // Landscapes and target set-ups, of which the level shows one each.
  request.environments = {{"meadow", "Envirnment1"}, {"autumn", "Envirnment2"}, {"snow", "Envirnment3"}};
  request.targets = {rangeTargetSetUp("Target1"), rangeTargetSetUp("Target2"), rangeTargetSetUp("Target3")};
  // The level is set up (and its target face handed over) before the game controller starts.
  request.addMode = [&story](GameObject& game) -> Component& {
    story = &game.addComponent<ControllerArcade>();
    game.addComponent<ActiveTargetFace>().mode = story;
    return *story;
  };
  RangeSceneParts range = buildRangeScene(request);
  ControllerArcade& mode = *story;

  ArcadeSceneParts parts;
  parts.game = range.gc;
  parts.mode = &mode;
  parts.shooter = range.shooter;
  parts.rig = range.rig;
  for (size_t i = 0; i < 3; ++i) {
    range.environments[i]->setActive(false);
    range.targets[i]->setActive(false);
    parts.environments[i] = range.environments[i];
    parts.targets[i] = range.targets[i];
  }
  mode.Envirnment1 = parts.environments[0];
  mode.Envirnment2 = parts.environments[1];
  mode.Envirnment3 = parts.environments[2];
  mode.Target1 = parts.targets[0];
  mode.Target2 = parts.targets[1];
  mode.Target3 = parts.targets[2];
  mode.shooter = range.shooter;

  // Every arrow starts at the spawn area, which the level moves to the shooter's line.
  mode.spawnCollider = range.spawn;
  // A level outside the ladder keeps the scene's own counts: those of the first level.
  mode.startArrowsCount = 3;
  mode.Required_Score = 15;

  // The interface over it all, before the main camera; it fills the components' interface fields.
  buildArcadeUi(*range.gc, mode, *range.shooter, range.sound, *range.camera);
  return parts;
}

void buildArcadeScene() { buildArcadeSceneParts(); }

}  // namespace nock
