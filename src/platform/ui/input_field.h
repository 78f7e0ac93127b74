#pragma once
// A one-line text field: selecting it starts editing at the pressed character; typed text goes in at the
// caret, with backspace, delete, the arrows, home and end; return or a press elsewhere ends the edit.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_binding.h"

namespace nock {

class InputField : public Selectable {
 public:
  Weak<Text> textComponent;   // shows the text
  Weak<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;     // characters, 0 for none
  glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.f};
  float caretWidth = 2.f;         // canvas units
  float caretBlinkRate = 0.85f;   // blinks per second
  std::vector<UiBinding> onValueChanged;  // passes the text (string) after every change
  std::vector<UiBinding> onEndEdit;       // passes the text when editing ends

  std::unique_ptr<Component> clone() const override { return std::make_unique<InputField>(*this); }

  const std::string& text() const { return text_; }
  void setText(std::string_view text);  // cut to the limit; notifies when it changes
  void setTextWithoutNotify(std::string_view text);
  size_t caretPosition() const { return caret_; }  // byte index
  void setCaretPosition(size_t byteIndex);
  bool isFocused() const { return focused_; }

  void onPointerDown(const PointerEvent& e) override;
  void onSelect() override;
  void onDeselect() override;
  void onSelectedInput(const Input& input) override;
  bool editsText() const override { return focused_; }
  void prepare() override;
  bool prepares() const override { return true; }
  void drawOverlay(UiDrawContext& ctx) override;

 private:
  void insert(std::string_view typed);
  void changed();
  std::string limited(std::string_view text) const;

  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
};

}  // namespace nock
