#pragma once
// Shows the player's flag: the pictures beside the profile's drop-down and on the main panel follow the
// drop-down's choice, and while its list is open each option carries its flag, so a player picks by sight.
#include <vector>

#include "engine/component.h"

namespace nock {

class Dropdown;
class GameObject;

class FlagChooser : public Behaviour<FlagChooser> {
 public:
  Dropdown* dropdown = nullptr;

  // Draws every flag into the object, each a child filling it, and shows the one chosen from then on.
  void addPicture(GameObject& into);
  // The drop-down's change notification.
  void ShowFlag(int index);

  const MethodTable& methods() const override;

 protected:
  void lateUpdate() override;

 private:
  std::vector<GameObject*> pictures_;
  int shown_ = 0;
  bool listDecorated_ = false;
};

}  // namespace nock
