/*
 * Drives Input by hand through its inject calls and checks what it reports about the pointer, keys
 * and typed text. The tests share one rhythm: inject events, call beginFrame() to turn them into
 * that frame's state, then read the state. Presses, releases and text belong to a single frame,
 * while held keys and the pointer position carry over to later ones. Apart from the key name test,
 * which calls a static function, the tests build their own Input, so nothing held leaks between
 * them.
 */
#include "platform/render/input.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace nock {
namespace {

// down and up tell what happened during the frame, held how it ended. So a press and release
// within one frame is {true, true, false}, and a release followed by a new press is {true, true,
// true}.
struct PointerState {
  bool down, up, held;
};

struct PointerCase {
  const char* name;
  std::vector<std::function<void(Input&)>> frames;  // what arrives before each frame
  std::vector<PointerState> expected;               // the state after each frame
};

TEST(InputTest, PointerPressAndReleaseThisFrame) {
  const auto down = [](Input& in) { in.injectPointerDown({10, 20}); };
  const auto up = [](Input& in) { in.injectPointerUp({10, 20}); };
  const auto none = [](Input&) {};
  const PointerCase cases[] = {
      {"press, hold, release", {down, none, up, none},
       {{true, false, true}, {false, false, true}, {false, true, false}, {false, false, false}}},
      {"press and release in one frame",
       {[&](Input& in) { down(in); up(in); }, none},
       {{true, true, false}, {false, false, false}}},
      {"release, press again in one frame while held",
       {down, [&](Input& in) { up(in); down(in); }, none},
       {{true, false, true}, {true, true, true}, {false, false, true}}},
      {"a release without a press is no release", {up, none}, {{false, false, false}, {false, false, false}}},
      {"a second press while held is no new press", {down, down}, {{true, false, true}, {false, false, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Input for each case, since a pointer left held by one case would turn the next
    // case's press into a repeat.
    Input input;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      c.frames[f](input);
      input.beginFrame();
      EXPECT_EQ(input.pointerDown(), c.expected[f].down) << "frame " << f;
      EXPECT_EQ(input.pointerUp(), c.expected[f].up) << "frame " << f;
      EXPECT_EQ(input.pointerHeld(), c.expected[f].held) << "frame " << f;
    }
  }
}

TEST(InputTest, InjectedInputWaitsForTheNextFrame) {
  Input input;
  input.injectPointerDown({5, 6});
  input.injectKeyDown("y");
  // Injecting alone changes nothing that can be read; the state stays put until beginFrame(), so
  // code running in the middle of a frame sees one consistent picture.
  EXPECT_FALSE(input.pointerDown());
  EXPECT_FALSE(input.getKeyDown("y"));
  input.beginFrame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.getKeyDown("y"));
}

TEST(InputTest, PointerPositionFollowsMovesInOrder) {
  Input input;
  input.injectPointerDown({100, 50});
  input.injectPointerMove({120, 60});
  input.injectPointerMove({130, 70});
  input.beginFrame();
  // Moves queued in one frame are applied in order and the last one wins: 100,50 then 120,60 then
  // 130,70 leaves 130,70.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(130, 70));
  input.injectPointerUp({140, 80});
  input.beginFrame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(140, 80));
  input.beginFrame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(140, 80));  // stays where it was released
}

TEST(InputTest, KeysByNameHeldPressedReleased) {
  Input input;
  input.injectKeyDown("R");
  input.beginFrame();
  // Injected as "R" and asked for as "r": the case of a key's name does not matter.
  EXPECT_TRUE(input.getKeyDown("r"));
  EXPECT_TRUE(input.getKey("r"));
  EXPECT_FALSE(input.getKey("y"));
  input.beginFrame();
  EXPECT_FALSE(input.getKeyDown("r"));
  EXPECT_TRUE(input.getKey("r")) << "held across frames until released";
  input.injectKeyUp("r");
  input.beginFrame();
  EXPECT_TRUE(input.getKeyUp("r"));
  EXPECT_FALSE(input.getKey("r"));
  input.beginFrame();
  EXPECT_FALSE(input.getKeyUp("r"));
}

TEST(InputTest, ThePhonesBackKeyIsEscape) {
  for (const char* name : {"AC Back", "back", "Escape", "escape"}) {
    SCOPED_TRACE(name);
    Input input;
    input.injectKeyDown(name);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("escape"));
    // Asking for an unrelated key as well shows that the name was mapped to escape and did not
    // simply match whatever was asked.
    EXPECT_FALSE(input.getKeyDown("r"));
  }
}

TEST(InputTest, KeyPressedAndReleasedInOneFrameCountsBoth) {
  Input input;
  input.injectKeyDown("y");
  input.injectKeyUp("y");
  input.beginFrame();
  EXPECT_TRUE(input.getKeyDown("y"));
  EXPECT_TRUE(input.getKeyUp("y"));
  EXPECT_FALSE(input.getKey("y"));
}

TEST(InputTest, TextArrivesOnlyWhileAFieldListensAndLastsOneFrame) {
  Input input;
  // Text that arrives before startTextInput() is dropped, not kept for later: "lost" is missing
  // from the "Robin" string below too.
  input.injectText("lost");
  input.beginFrame();
  EXPECT_EQ(input.inputString(), "");
  input.startTextInput();
  EXPECT_TRUE(input.textInputActive());
  input.injectText("Ro");
  // Pieces from one frame are joined in order, and the two bytes C3 A9, one character in UTF-8,
  // come through unchanged.
  input.injectText("bin\xC3\xA9");
  input.beginFrame();
  EXPECT_EQ(input.inputString(), "Robin\xC3\xA9");
  input.beginFrame();
  EXPECT_EQ(input.inputString(), "");
  input.stopTextInput();
  input.injectText("x");
  input.beginFrame();
  EXPECT_EQ(input.inputString(), "");
}

TEST(InputTest, KnowsTheNamesKeysGoBy) {
  for (const char* name : {"escape", "Escape", "r", "Y", "space", "return", "backspace", "left shift", "back", "AC Back"})
    EXPECT_TRUE(Input::isKeyName(name)) << name;
  // The empty name is refused, and "escape2" shows that a known name at the start is not enough.
  for (const char* name : {"", "nosuchkey", "escape2"}) EXPECT_FALSE(Input::isKeyName(name)) << name;
}

TEST(InputTest, CurrentIsTheLatestInput) {
  {
    Input a;
    EXPECT_EQ(&Input::current(), &a);
  }
  // Destroying the Input clears the current one, so no dangling pointer is left behind. This
  // relies on no other Input being alive during the test.
  EXPECT_EQ(Input::currentOrNull(), nullptr);
}

}  // namespace
}  // namespace nock
