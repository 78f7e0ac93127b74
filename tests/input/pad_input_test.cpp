// The gamepad in the game's input: buttons, the back button that reads as escape, the trigger that draws,
// and the device the player used last.
#include <gtest/gtest.h>

#include "platform/render/input.h"
#include "platform/render/screen.h"

namespace nock {
namespace {

TEST(PadInput, TheEastButtonReadsAsEscapeButNotAsAKeyboardKey) {
  Input in;
  ASSERT_TRUE(in.injectPadButton("east", true));
  in.beginFrame();
  EXPECT_TRUE(in.getKeyDown("escape"));
  EXPECT_TRUE(in.getKeyDown("back"));  // the phone's back key is the same escape
  EXPECT_TRUE(in.getKey("escape"));
  EXPECT_FALSE(in.keyboardKeyDown("escape"));
  EXPECT_TRUE(in.padButtonDown("east"));
  // A card that takes the back press takes it from the pad too.
  in.consumeKeyDown("escape");
  EXPECT_FALSE(in.getKeyDown("escape"));
  in.injectPadButton("east", false);
  in.beginFrame();
  EXPECT_TRUE(in.getKeyUp("escape"));
  EXPECT_TRUE(in.padButtonUp("east"));
  EXPECT_FALSE(in.padButton("east"));
}

TEST(PadInput, OnlyThePadsOwnButtonsArePadButtons) {
  Input in;
  EXPECT_FALSE(in.injectPadButton("triangle", true));
  EXPECT_FALSE(in.injectPadButton("", true));
  // A key named like a pad button does not press it.
  in.injectKeyDown("pad south");
  EXPECT_TRUE(in.injectPadButton("DPad Up", true));  // names in any case
  in.beginFrame();
  EXPECT_FALSE(in.padButton("south"));
  EXPECT_TRUE(in.padButtonDown("dpad up"));
  size_t n = 0;
  const char* const* names = Input::padButtonNames(n);
  ASSERT_EQ(n, 14u);
  for (size_t i = 0; i < n; ++i) EXPECT_TRUE(Input::isPadButton(names[i])) << names[i];
}

TEST(PadInput, AxesAreClampedToTheirRanges) {
  Input in;
  in.injectPadAxis(PadAxis::LeftX, 3.f);
  in.injectPadAxis(PadAxis::LeftY, -2.f);
  in.injectPadAxis(PadAxis::RightTrigger, -0.5f);
  in.beginFrame();
  EXPECT_EQ(in.padAxis(PadAxis::LeftX), 1.f);
  EXPECT_EQ(in.padAxis(PadAxis::LeftY), -1.f);
  EXPECT_EQ(in.padAxis(PadAxis::RightTrigger), 0.f);
}

TEST(PadInput, TheTriggerDrawsFromHalfWayAndLetsGoBelowAQuarter) {
  Screen::setSize(1000, 500);
  struct Step {
    PadAxis trigger;
    float pull;
    bool held;  // the pointer is down after this frame
  };
  const Step steps[] = {
      {PadAxis::RightTrigger, 0.4f, false},  // not yet pulled
      {PadAxis::RightTrigger, 0.5f, true},   // pulled: the draw presses
      {PadAxis::RightTrigger, 0.3f, true},   // easing off a little keeps the draw
      {PadAxis::LeftTrigger, 0.9f, true},    // the other trigger too
      {PadAxis::RightTrigger, 0.f, true},    // one still pulled
      {PadAxis::LeftTrigger, 0.2f, false},   // both below a quarter: released
  };
  Input in;
  for (const Step& s : steps) {
    in.setAimInput(true);
    in.injectPadAxis(s.trigger, s.pull);
    in.beginFrame();
    EXPECT_EQ(in.pointerHeld(), s.held) << "pull " << s.pull;
  }
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(500, 250));
}

TEST(PadInput, TheDeviceInUseFollowsTheLastDeviceTakenUp) {
  struct Case {
    const char* name;
    void (*act)(Input&);
    InputDevice expected;
  };
  const Case cases[] = {
      {"a key", [](Input& in) { in.injectKeyDown("a"); }, InputDevice::Keyboard},
      {"a pad button", [](Input& in) { in.injectPadButton("south", true); }, InputDevice::Gamepad},
      {"a stick pushed", [](Input& in) { in.injectPadAxis(PadAxis::LeftX, -0.6f); }, InputDevice::Gamepad},
      {"a stick barely touched", [](Input& in) { in.injectPadAxis(PadAxis::LeftX, 0.3f); }, InputDevice::Keyboard},
      {"a trigger pulled", [](Input& in) { in.injectPadAxis(PadAxis::LeftTrigger, 0.6f); }, InputDevice::Gamepad},
      {"a press", [](Input& in) { in.injectPointerDown({5, 5}); }, InputDevice::Pointer},
      {"a move", [](Input& in) { in.injectPointerMove({9, 9}); }, InputDevice::Pointer},
      {"a pointer that did not move", [](Input& in) { in.injectPointerMove({0, 0}); }, InputDevice::Keyboard},
  };
  for (const Case& c : cases) {
    Input in;
    EXPECT_EQ(in.lastDevice(), InputDevice::Pointer);
    // Start from the keyboard, so a change to any device shows.
    in.injectKeyDown("x");
    in.beginFrame();
    c.act(in);
    in.beginFrame();
    EXPECT_EQ(in.lastDevice(), c.expected) << c.name;
  }
}

TEST(PadInput, KeysDrawAndAimOnlyWhileTheGameTakesAimInput) {
  Screen::setSize(1000, 500);
  Input in;
  in.injectKeyDown("space");
  in.beginFrame();
  EXPECT_FALSE(in.pointerHeld());  // no game in play: space is free for the focus
  EXPECT_FALSE(in.aimInput());
  in.setAimInput(true);
  in.beginFrame();
  EXPECT_TRUE(in.aimInput());
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerFromAim());
  // Nobody asked again (the scene went): the claim lapses, but the held draw still ends on its release.
  in.beginFrame();
  EXPECT_FALSE(in.aimInput());
  EXPECT_TRUE(in.pointerHeld());
  in.injectKeyUp("space");
  in.beginFrame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_TRUE(in.pointerFromAim());  // the release frame is the keys' too
  in.beginFrame();
  EXPECT_FALSE(in.pointerFromAim());
}

}  // namespace
}  // namespace nock
