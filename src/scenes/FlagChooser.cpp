/*
 * Shows one flag at a time by keeping them all as children and activating only the one at the
 * chosen index. addPicture fills and registers an object, ShowFlag switches the registered objects
 * together, and lateUpdate separately decorates the open list's items.
 */
#include "scenes/FlagChooser.h"

#include <string>

#include "engine/game_object.h"
#include "platform/ui/dropdown.h"
#include "scenes/MenuFlags.h"

namespace nock {

namespace {

GameObject& flagFrame(std::string name, GameObject& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                      glm::vec2 pos, glm::vec2 size) {
  GameObject& o = GameObject::createUi(std::move(name));
  o.transform().setParent(&parent.transform(), false);
  o.rectTransform()->place(aMin, aMax, pivot, pos, size);
  return o;
}

}  // namespace

const MethodTable& FlagChooser::methods() const {
  static const MethodTable t = MethodTable().add("ShowFlag", &FlagChooser::ShowFlag);
  return t;
}

void FlagChooser::addPicture(GameObject& into) {
  // ShowFlag selects by child position, so the object must be empty beforehand for child i to be
  // flag i.
  for (int i = 0; i < kFlagCount; ++i) {
    GameObject& flag = flagFrame("Flag" + std::to_string(i), into, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    drawFlag(flag, i);
    flag.setActive(i == shown_);
  }
  pictures_.push_back(&into);
}

void FlagChooser::ShowFlag(int index) {
  if (index < 0 || index >= kFlagCount) index = 0;
  shown_ = index;
  for (GameObject* picture : pictures_)
    for (int i = 0; i < picture->childCount(); ++i) picture->child(i).setActive(i == index);
}

void FlagChooser::lateUpdate() {
  if (!dropdown || !dropdown->isExpanded()) {
    listDecorated_ = false;
    return;
  }
  // Without this, every frame with the list open would add another set of flags; closing the list
  // rearms the step.
  if (listDecorated_) return;
  listDecorated_ = true;
  for (int i = 0; i < static_cast<int>(dropdown->options.size()); ++i) {
    GameObject* item = dropdown->itemObject(i);
    if (!item) continue;
    // An item 50 units high gets a flag 32 high and 48 wide.
    const float h = item->rectTransform()->size().y * 0.64f;
    GameObject& flag = flagFrame("ItemFlag", *item, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-18.f, 0.f}, {h * 1.5f, h});
    drawFlag(flag, i);
  }
}

}  // namespace nock
