#pragma once
// The level locks of the story's level panel: keeps the highest level ever completed under "UnlockStatus"
// and, when the menu opens, hides the lock over every level that is open. With "UnlockStatus" = k the
// levels 1 to k + 1 are open; the first level is always open.
#include <vector>

#include "engine/component.h"

namespace nock {

class GameObject;

class unlock : public Behaviour<unlock> {
 public:
  // Element i is the lock over the button of level i + 1.
  std::vector<GameObject*> Locks;

 protected:
  void start() override;
};

}  // namespace nock
