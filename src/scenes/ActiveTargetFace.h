#pragma once
// The story mode shows one of three target set-ups per level; this hands the mode the face of the one its
// level shows, right after the level has been set up on the same object.
#include "engine/component.h"

namespace nock {

class ControllerArcade;

class ActiveTargetFace : public Behaviour<ActiveTargetFace> {
 public:
  ControllerArcade* mode = nullptr;

 protected:
  void awake() override;
};

}  // namespace nock
