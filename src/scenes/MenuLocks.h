#pragma once
// The level panel's locks: a lock image over each level button (`Locks[0]` over level 1's button, and so on),
// in front of the button so that a locked level cannot be picked, and the lock component (`unlock`, on an
// object of its own that stays active) that hides the locks of the open levels when the menu opens.
#include <vector>

namespace nock {

class GameObject;
class unlock;

// levelButtons[i] is the button of level i + 1. Each lock is placed as a sibling drawn after its button,
// with the button's own rectangle.
unlock& buildLevelLocks(const std::vector<GameObject*>& levelButtons);

}  // namespace nock
