#pragma once
// A choice among text options: a click opens the list over the whole interface, a click on an option picks
// it, a click anywhere else closes the list. The caption shows the chosen option.
#include <string>
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_binding.h"

namespace nock {

class GameObject;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Weak<Text> captionText;
  std::vector<UiBinding> onValueChanged;  // passes the new index (int)
  // The open list; an item height or font size of 0 takes the dropdown's height or the caption's size.
  float itemHeight = 0.f;
  float itemFontSize = 0.f;
  glm::vec4 listColor{1.f, 1.f, 1.f, 1.f};
  glm::vec4 itemColor{1.f, 1.f, 1.f, 1.f};
  glm::vec4 chosenItemColor{0.8f, 0.88f, 1.f, 1.f};
  glm::vec4 itemTextColor{0.2f, 0.2f, 0.2f, 1.f};

  std::unique_ptr<Component> clone() const override { return std::make_unique<Dropdown>(*this); }

  int value() const { return value_; }
  void setValue(int index);  // clamped to the options; notifies when it changes
  void setValueWithoutNotify(int index);

  bool isExpanded() const { return list_ != nullptr; }
  void show();
  void hide();
  // The list's item object of an option while it is open (named "Item <index>: <option>"), else null.
  GameObject* itemObject(int index) const;

  void onPointerClick(const PointerEvent&) override { show(); }
  // From the keys or a pad: the list opens with the focus on the chosen option.
  void onSubmit() override;
  void prepare() override;
  bool prepares() const override { return true; }

  // From the list's items.
  void pick(int index);

 protected:
  void onDisable() override;

 private:
  int clamped(int index) const;

  int value_ = 0;
  GameObject* list_ = nullptr;     // made on show, destroyed on hide
  GameObject* blocker_ = nullptr;  // catches the press that closes the list
  std::vector<GameObject*> items_;
};

}  // namespace nock
