// Editing a text field with typed text and the editing keys, through the player's input path.
#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "recorder.h"
#include "ui_fixture.h"

namespace nock::test {
namespace {

// Edits a text field through injected text and key presses, and checks the text, the caret, the
// visible label and the recorded notifications. The constructor builds the field with a text label
// and a placeholder and binds both of its events to a Recorder. Typing has an effect only once
// focus() has clicked the field. That click also places the caret, so a test that needs a certain
// caret position sets it afterwards.
class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() : rec(GameObject::create("Main_Menu").addComponent<Recorder>()) {
    GameObject& canvas = makeCanvas();
    obj = &makeBox("Name", canvas, {0, 0}, {600, 80});
    // Stretched over the field but 20 units narrower, which leaves a margin of 10 on each side.
    // The caret test relies on that margin.
    GameObject& textObj = makeUi("Text", *obj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    GameObject& hint = makeUi("Placeholder", *obj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    field = &obj->addComponent<InputField>();
    field->textComponent = &textObj.addComponent<Text>();
    field->textComponent->alignment = TextAnchor::MiddleLeft;
    auto& hintText = hint.addComponent<Text>();
    hintText.setText("Enter name...");
    field->placeholder = &hintText;
    field->onValueChanged.push_back({&rec, "NameChanged", {}});
    field->onEndEdit.push_back({&rec, "NameDone", {}});
    frame();
  }
  // The frame lets the interface take in the injected text, so a test can check the field right
  // after this call.
  void type(const char* text) {
    input.injectText(text);
    frame();
  }
  void focus() { click({960, 540}); }

  Recorder& rec;
  GameObject* obj;
  InputField* field;
};

// One row of the editing table. Caret positions count bytes while the limit counts characters, and
// a limit of 0 means none.
struct EditCase {
  const char* what;
  const char* start;
  size_t caret;  // byte index where editing begins
  int limit;
  // Steps: "k:<key>" presses a key, anything else is typed.
  std::vector<std::string> steps;
  const char* text;
  size_t finalCaret;
};

// The non-ASCII rows tell bytes from characters: with a limit of 3, "éüßx" keeps three letters of
// two bytes each, so the caret ends at 6. Rows with surplus key presses check that the caret stops
// at the ends of the text.
const EditCase kEdits[] = {
    {"typing appends at the end", "Ann", 3, 0, {"a"}, "Anna", 4},
    {"typing inserts at the caret", "Ana", 1, 0, {"n"}, "Anna", 2},
    {"backspace removes before the caret", "Anna", 2, 0, {"k:backspace"}, "Ana", 1},
    {"backspace at the start does nothing", "Anna", 0, 0, {"k:backspace"}, "Anna", 0},
    {"delete removes after the caret", "Anna", 1, 0, {"k:delete"}, "Ana", 1},
    {"delete at the end does nothing", "Anna", 4, 0, {"k:delete"}, "Anna", 4},
    {"left and right move by one", "Anna", 2, 0, {"k:left", "k:left", "k:left", "X"}, "XAnna", 1},
    {"right stops at the end", "Ab", 1, 0, {"k:right", "k:right", "!"}, "Ab!", 3},
    {"home and end jump", "Bob", 1, 0, {"k:home", "<", "k:end", ">"}, "<Bob>", 5},
    {"limit cuts typed text", "Jo", 2, 4, {"hannes"}, "Joha", 4},
    {"limit counts characters, not bytes", "", 0, 3, {"éüßx"}, "éüß", 6},
    {"backspace removes a whole character", "Zoë", 4, 0, {"k:backspace"}, "Zo", 2},
    {"left steps over a whole character", "ë", 2, 0, {"k:left", "a"}, "aë", 1},
    {"control characters stay out", "", 0, 0, {"a\tb\x01"}, "ab", 2},
};

// Makes a failing row print its description rather than its raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class EditTable : public InputFieldTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTable, EditsTextAndCaret) {
  const EditCase& c = GetParam();
  field->characterLimit = c.limit;
  field->setTextWithoutNotify(c.start);
  focus();
  ASSERT_TRUE(field->isFocused());
  // Must follow focus(), whose click would otherwise move the caret again.
  field->setCaretPosition(c.caret);
  for (const std::string& s : c.steps) {
    // rfind with start 0 matches only at the beginning, which makes it a prefix test. Adding 2
    // skips "k:" to leave the key's name.
    if (s.rfind("k:", 0) == 0) key(s.c_str() + 2);
    else type(s.c_str());
  }
  EXPECT_EQ(field->text(), c.text);
  EXPECT_EQ(field->caretPosition(), c.finalCaret);
  // The label must show the same text that the field holds.
  EXPECT_EQ(field->textComponent->text(), c.text);
}

// Test names may hold only letters, digits and underscores, so everything else in the description
// is replaced. Descriptions must stay distinct after that, or the names clash.
INSTANTIATE_TEST_SUITE_P(Editing, EditTable, ::testing::ValuesIn(kEdits), [](const auto& p) {
  std::string n = p.param.what;
  // The cast below is needed because isalnum is undefined for negative char values.
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST_F(InputFieldTest, TypingOnlyReachesTheFieldWhileItIsSelected) {
  // Text typed without focus is dropped, not saved up: it does not appear once the field is
  // selected.
  type("lost");
  EXPECT_EQ(field->text(), "");
  focus();
  type("Kim");
  click({100, 100});  // a press elsewhere ends the edit
  type("more");
  EXPECT_EQ(field->text(), "Kim");
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, NotifiesEveryChangeAndTheEndOfTheEdit) {
  focus();
  type("Al");
  key("backspace");
  key("return");
  // "Al" arrives in one frame and counts as one change, the backspace is the second, and return
  // adds the end of the edit.
  ASSERT_EQ(rec.calls.size(), 3u);
  EXPECT_EQ(std::get<std::string>(rec.calls[0].arg), "Al");
  EXPECT_EQ(std::get<std::string>(rec.calls[1].arg), "A");
  EXPECT_EQ(rec.calls[2].op, "NameDone");
  EXPECT_EQ(std::get<std::string>(rec.calls[2].arg), "A");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ui.events().currentSelectedGameObject(), nullptr);
  key("backspace");  // no longer editing
  EXPECT_EQ(field->text(), "A");
}

TEST_F(InputFieldTest, PressingOnTheTextPutsTheCaretAtTheNearestCharacter) {
  field->setTextWithoutNotify("WWWWWWWW");
  frame();
  focus();  // the middle of the field: past the text's end (left aligned, short text)
  EXPECT_EQ(field->caretPosition(), 8u);
  const float left = 960 - 300 + 10;  // the text's rectangle starts 10 units in
  click({left + 1, 540});
  EXPECT_EQ(field->caretPosition(), 0u);
  // Caret positions are relative to the label's origin, so the field's centre, 960, is added below
  // to turn them into screen positions.
  const Text::Caret c2 = field->textComponent->caretAt(2);
  const Text::Caret c3 = field->textComponent->caretAt(3);
  // Just right of the middle of the third W: the boundary after it is nearest. The label's own origin is
  // the field's centre.
  click({960 + (c2.bottom.x + c3.bottom.x) * 0.5f + 2, 540});
  EXPECT_EQ(field->caretPosition(), 3u);
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmptyAndTextFromCodeKeepsTheLimit) {
  Graphic& hint = *field->placeholder;
  // The hint is hidden through its tint's alpha, 1 while the field is empty and 0 once it holds
  // text.
  EXPECT_EQ(hint.tint().a, 1.f);
  field->characterLimit = 5;
  field->setText("Maximilian");
  frame();
  // The limit of 5 cuts the ten letters to "Maxim", and the change is notified once.
  EXPECT_EQ(field->text(), "Maxim");
  EXPECT_EQ(hint.tint().a, 0.f);
  ASSERT_EQ(rec.calls.size(), 1u);
  field->setText("Maxim");  // unchanged: no notification
  EXPECT_EQ(rec.calls.size(), 1u);
}

}  // namespace
}  // namespace nock::test
