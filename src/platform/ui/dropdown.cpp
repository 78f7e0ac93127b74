/*
 * Keeps the chosen index of a dropdown and builds its open list on demand. show() hangs a
 * full-size blocker and then the list directly under the root of the tree, so neither is a child
 * of the dropdown. Items report back through pick(), the blocker through hide(), both by a weak
 * reference to the dropdown. list_ marks the open state: show() does nothing while it is set, and
 * hide() clears it together with blocker_ and items_.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace nock {

namespace {

// An option of the open list.
class DropdownItem : public Selectable {
 public:
  Weak<Dropdown> owner;
  int index = 0;
  std::unique_ptr<Component> clone() const override { return std::make_unique<DropdownItem>(*this); }
  void onPointerClick(const PointerEvent&) override {
    if (Dropdown* d = owner.get()) d->pick(index);
  }
  void onSubmit() override {
    if (Dropdown* d = owner.get()) d->pick(index);
  }
};

// The invisible sheet under the open list: a press outside the list lands here and closes it.
class DropdownBlocker : public Selectable {
 public:
  Weak<Dropdown> owner;
  std::unique_ptr<Component> clone() const override { return std::make_unique<DropdownBlocker>(*this); }
  void onPointerClick(const PointerEvent&) override {
    if (Dropdown* d = owner.get()) d->hide();
  }
};

// Maps to the root's local space, leaving out the root's own placement, because the list is placed
// as a child of that root.
glm::mat4 canvasMatrix(const Transform& t) {
  if (!t.parent()) return glm::mat4(1.f);
  return canvasMatrix(*t.parent()) * t.localMatrix();
}

}  // namespace

int Dropdown::clamped(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValueWithoutNotify(int index) { value_ = clamped(index); }

void Dropdown::setValue(int index) {
  const int before = value_;
  value_ = clamped(index);
  // Compared after clamping: with three options, setValue(9) stores 2 and notifies only if the
  // value was not 2 already.
  if (value_ != before) invokeBindings(onValueChanged, Arg{value_}, gameObject());
}

void Dropdown::prepare() {
  // Clamped again because options is public and may have shrunk since the value was set.
  if (Text* caption = captionText.get())
    caption->setText(options.empty() ? std::string_view() : std::string_view(options[static_cast<size_t>(clamped(value_))]));
}

GameObject* Dropdown::itemObject(int index) const {
  if (!list_ || index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(index)];
}

void Dropdown::show() {
  if (list_ || !usable() || options.empty()) return;
  RectTransform* self = gameObject().rectTransform();
  if (!self) return;
  Transform* rootT = &gameObject().transform();
  while (rootT->parent()) rootT = rootT->parent();
  RectTransform* root = rootT->asRect();
  // A dropdown that is itself the root has nothing above it to hang the list on.
  if (!root || root == self) return;

  // Where the dropdown stands in the canvas's own space.
  const glm::mat4 m = canvasMatrix(*self);
  const Rect own = self->rect();
  const glm::vec2 bottomLeft(m * glm::vec4(own.min, 0, 1));
  const glm::vec2 topLeft(m * glm::vec4(own.min.x, own.max().y, 0, 1));
  const glm::vec2 bottomRight(m * glm::vec4(own.max().x, own.min.y, 0, 1));
  // Measured between mapped corners, so scaling and turning on the way up to the root are counted
  // in.
  const float width = glm::length(bottomRight - bottomLeft);
  const float rowHeight = itemHeight > 0 ? itemHeight : own.size.y;
  const Rect canvas = root->rect();
  const float listHeight = rowHeight * static_cast<float>(options.size());

  blocker_ = &GameObject::createUi("Blocker");
  blocker_->transform().setParent(root, false);
  blocker_->rectTransform()->place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& sheet = blocker_->addComponent<Image>();
  // Fully transparent, yet still a graphic that can receive the press.
  sheet.color = glm::vec4(0.f);
  auto& block = blocker_->addComponent<DropdownBlocker>();
  block.owner = this;
  // Keeps the keys and the pad from moving the focus onto the sheet.
  block.navigable = false;

  // Below the dropdown when the list fits there, else above it, else as low as the canvas allows.
  glm::vec2 corner = bottomLeft - canvas.min;  // the list's top-left corner, from the canvas's corner
  if (corner.y - listHeight < 0) {
    const float above = topLeft.y - canvas.min.y + listHeight;
    // With the dropdown's bottom at 300, its top at 360 and a list 400 high, the list does not fit
    // below, and above it would reach 760. A canvas 1080 high takes that; one 700 high puts the
    // top at 400, so the list ends at the canvas's bottom edge. A list taller than the canvas
    // starts at the canvas's top and runs out below.
    corner.y = above <= canvas.size.y ? above : std::min(canvas.size.y, std::max(listHeight, corner.y));
  }
  list_ = &GameObject::createUi("Dropdown List");
  list_->transform().setParent(root, false);
  list_->rectTransform()->place({0, 0}, {0, 0}, {0, 1}, corner, {width, listHeight});
  list_->addComponent<Image>().color = listColor;

  const Text* caption = captionText.get();
  const float fontSize = itemFontSize > 0 ? itemFontSize : caption ? caption->fontSize : rowHeight * 0.5f;
  items_.clear();
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject& item = GameObject::createUi("Item " + std::to_string(i) + ": " + options[i]);
    item.transform().setParent(&list_->transform(), false);
    // Rows hang from the list's top edge and go down: with a row height of 40, row 2 starts at
    // -80.
    item.rectTransform()->place({0, 1}, {1, 1}, {0.5f, 1}, {0, -rowHeight * static_cast<float>(i)}, {0, rowHeight});
    auto& bg = item.addComponent<Image>();
    bg.color = static_cast<int>(i) == value_ ? chosenItemColor : itemColor;
    auto& pickItem = item.addComponent<DropdownItem>();
    pickItem.owner = this;
    pickItem.index = static_cast<int>(i);
    pickItem.targetGraphic = &bg;
    GameObject& label = GameObject::createUi("Item Label");
    label.transform().setParent(&item.transform(), false);
    label.rectTransform()->place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    auto& t = label.addComponent<Text>();
    t.fontSize = fontSize;
    t.color = itemTextColor;
    t.alignment = TextAnchor::MiddleLeft;
    t.horizontalOverflow = HorizontalOverflow::Overflow;
    t.setText(options[i]);
    // Pushed in option order, which lets itemObject() use the option's index directly.
    items_.push_back(&item);
  }
}

void Dropdown::onSubmit() {
  show();
  EventSystem* es = EventSystem::current();
  // show() may have refused, for example with no options, and then there is no item to focus.
  if (!es || !list_) return;
  if (GameObject* item = itemObject(value_))
    if (Selectable* s = item->getComponent<DropdownItem>()) es->focus(s);
}

void Dropdown::hide() {
  if (!list_) return;
  list_->destroy();
  blocker_->destroy();
  // Cleared at once, so isExpanded() is false and a new show() can build a fresh list.
  list_ = blocker_ = nullptr;
  items_.clear();
}

void Dropdown::pick(int index) {
  // The bindings run while the list is still open. Should one of them close it, the hide() below
  // finds nothing left to do.
  setValue(index);
  hide();
  // The selection goes back to the dropdown, as the item that may have held it is going away.
  if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&gameObject());
}

void Dropdown::onDisable() {
  // The list hangs under the root and would otherwise stay on screen without its dropdown.
  hide();
  Selectable::onDisable();
}

}  // namespace nock
