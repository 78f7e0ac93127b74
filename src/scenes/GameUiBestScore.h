#pragma once
// Puts the stored best story score into the label on its object when the level begins, so the HUD shows
// the record to beat from the first frame; the story-mode controller rewrites it whenever it is beaten.
#include "engine/component.h"

namespace nock {

class GameUiBestScore : public Behaviour<GameUiBestScore> {
 protected:
  // At start, not on creation: the saved records are loaded by then, whichever object was built first.
  void start() override;
};

}  // namespace nock
