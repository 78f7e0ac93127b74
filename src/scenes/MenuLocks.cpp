#include "scenes/MenuLocks.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "menus/unlock.h"
#include "scenes/GameUiKit.h"
#include "scenes/MenuShopIcons.h"

namespace nock {

using namespace gameui;

unlock& buildLevelLocks(const std::vector<GameObject*>& levelButtons) {
  unlock& locks = GameObject::create("LevelLocks").addComponent<unlock>();
  for (size_t i = 0; i < levelButtons.size(); ++i) {
    const RectTransform& button = *levelButtons[i]->rectTransform();
    GameObject& lock = GameObject::createUi("Locks[" + std::to_string(i) + "]");
    lock.transform().setParent(button.parent(), false);
    lock.rectTransform()->place(button.anchorMin, button.anchorMax, button.pivot, button.anchoredPosition,
                                button.sizeDelta);
    // A dark veil that takes the press, so the level under it cannot be chosen, and a padlock on it.
    paint(lock, {0.05f, 0.07f, 0.12f, 0.93f}, kButtonRadius, true);
    const glm::vec2 size = lock.rectTransform()->size();
    const float side = std::min(size.x, size.y) * 0.56f;
    drawPadlock(node("Padlock", lock, kCentre, {0.f, 0.f}, glm::vec2(side)));
    locks.Locks.push_back(&lock);
  }
  return locks;
}

}  // namespace nock
