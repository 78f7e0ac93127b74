#pragma once
// The distance mode's interface: the shared game interface without the parts this mode has no use for (the
// score, the sector card, the last-hit picture), with the mode's own HUD in their place: the distance and
// the best distance with a gauge of how far the archer has walked from the target (top left), the lives
// with their pop-up (top centre), the nine wind signs under them, and the congratulation line on the end
// card. Every widget the distance controller holds is handed to it.
#include <vector>

#include "scenes/GameUi.h"

namespace nock {

class ControllerDistance;
class DistanceTrack;

struct DistanceUiObjects {
  GameUiObjects shared;
  GameObject* distancePanel = nullptr;
  GameObject* livesPanel = nullptr;
  DistanceTrack* track = nullptr;
  std::vector<GameObject*> windSigns;  // the mode's WindImgs, in its order: [8] is the calm one
};

DistanceUiObjects buildDistanceUi(GameController& gc, ControllerDistance& mode, Shooter& shooter,
                                  SoundController* sound, Camera& mainCamera);

}  // namespace nock
