/*
 * Builds the share notice as a small interface tree of its own (canvas root, rounded box, text)
 * and takes it down again. The text is read once, in open(), while update() keeps asking
 * AppServices whether there is still a notice and destroys the root with everything under it once
 * that is empty.
 */
#include "platform/services/share_notice.h"

#include "engine/game_object.h"
#include "platform/services/app_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace nock {

ShareNotice& ShareNotice::open() {
  GameObject& root = GameObject::createUi(kObjectName);
  root.addComponent<Canvas>().sortingOrder = kSortingOrder;

  GameObject& box = GameObject::createUi("ShareNoticeBox");
  box.transform().setParent(&root.transform(), false);
  box.rectTransform()->place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {760, 96});
  Image& back = box.addComponent<Image>();
  back.shape = ImageShape::RoundedRectangle;
  back.cornerRadius = 48;
  back.color = {0.05f, 0.05f, 0.05f, 0.8f};
  back.raycastTarget = false;  // a notice, not a control: presses go through to the game

  GameObject& text = GameObject::createUi("ShareNoticeText");
  text.transform().setParent(&box.transform(), false);
  // Stretched over the box but 40 units narrower: 760 - 40 leaves 720 for the text.
  text.rectTransform()->place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
  Text& label = text.addComponent<Text>();
  label.fontSize = 40;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = {1, 1, 1, 1};
  label.setText(AppServices::notice());

  root.dontDestroyOnLoad();
  return root.addComponent<ShareNotice>();
}

void ShareNotice::update() {
  // Without the pending check, a further update before the object is gone would ask for its
  // destruction again.
  if (AppServices::notice().empty() && !gameObject().destroyPending()) gameObject().destroy();
}

}  // namespace nock
