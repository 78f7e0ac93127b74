#include "scenes/VersusScene.h"

#include "engine/game_object.h"
#include "modes/Controller1V1.h"
#include "platform/physics/box_collider.h"
#include "scenes/GameUiVersus.h"
#include "scenes/RangeScene.h"
#include "scenes/SceneryLayout.h"
#include "scenes/VersusTurnCue.h"

namespace nock {

VersusSceneParts buildVersusSceneParts() {
  Controller1V1* match = nullptr;
  VersusTurnCue* cue = nullptr;
  RangeSceneRequest request;
  // Three landscapes, of which each match shows one at random; one target, the standard face at 34 m.
  request.environments = {{"meadow", "Envirnment1"}, {"autumn", "Envirnment2"}, {"snow", "Envirnment3"}};
  request.targets = {rangeTargetSetUp("Target1")};
  request.addMode = [&match, &cue](GameObject& game) -> Component& {
    match = &game.addComponent<Controller1V1>();
    cue = &game.addComponent<VersusTurnCue>();
    cue->mode = match;
    return *match;
  };
  RangeSceneParts range = buildRangeScene(request);
  Controller1V1& mode = *match;

  VersusSceneParts parts;
  parts.game = range.gc;
  parts.mode = &mode;
  parts.cue = cue;
  parts.shooter = range.shooter;
  parts.rig = range.rig;
  for (size_t i = 0; i < 3; ++i) {
    // Hidden until the match picks one.
    range.environments[i]->setActive(false);
    parts.environments[i] = range.environments[i];
    mode.Envirnment.push_back(range.environments[i]);
  }
  mode.shooter = range.shooter;
  mode.target = GameObject::find("target");
  // Every arrow is placed on the shooting line, the story's first-level distance.
  range.spawn->transform().setPosition({kShooterX, kShooterHeight, 0.f});
  mode.spawnCollider = range.spawn;

  buildVersusUi(*range.gc, mode, *cue, *range.shooter, range.sound, *range.camera);
  return parts;
}

void buildVersusScene() { buildVersusSceneParts(); }

}  // namespace nock
