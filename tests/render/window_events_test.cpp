// The window's own events reach the game's input in the game's units: pixels from the bottom-left corner,
// keys by name. Events are put into SDL's queue as the window system would deliver them.
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/render/fullscreen_key.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

namespace nock {
namespace {

constexpr int kW = 320, kH = 240;

// Opens a real window for each test, so a display is needed. The helpers only put events into
// SDL's queue; Input sees them at the next beginFrame().
class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    std::string error;
    window_ = Window::open(o, error);
    ASSERT_NE(window_, nullptr) << error;
    input_ = std::make_unique<Input>(window_.get());
    // Pumping first brings what the window system still has pending into the queue, where the
    // flush can drop it. Otherwise a stray focus or motion event could land in a test's first
    // frame.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the window system said on opening
    input_->beginFrame();
  }

  // which names the device. SDL_TOUCH_MOUSEID marks the mouse events that SDL makes up from
  // touches; the default 0 stands for an ordinary mouse.
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top-left corner, not as
  // pixels.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    // Only the keycode is filled in and the scancode stays 0, so these tests hold as long as Input
    // goes by the keycode.
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }

  // Declared before input_, which was given this window, so that input_ is destroyed first.
  std::unique_ptr<Window> window_;
  std::unique_ptr<Input> input_;
};

TEST_F(WindowEventsTest, TheScreenIsTheDrawableSize) {
  EXPECT_EQ(Screen::width(), window_->drawableSize().x);
  EXPECT_EQ(Screen::height(), window_->drawableSize().y);
}

TEST_F(WindowEventsTest, MousePixelsCountFromTheBottomLeft) {
  mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  input_->beginFrame();
  EXPECT_TRUE(input_->pointerDown());
  // The centre of the pixel, with y turned over: 10 + 0.5 = 10.5 and 240 - 20.5 = 219.5.
  EXPECT_EQ(input_->pointerPosition(), glm::vec2(10.5f, kH - 20.5f));
  mouse(SDL_MOUSEBUTTONUP, 300, 0);
  input_->beginFrame();
  EXPECT_TRUE(input_->pointerUp());
  EXPECT_EQ(input_->pointerPosition(), glm::vec2(300.5f, kH - 0.5f));
}

TEST_F(WindowEventsTest, TheFirstFingerDrivesThePointerAndMadeUpMouseEventsDoNotCountTwice) {
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  // The same touch again as SDL would repeat it for a mouse. Were it counted, the position would
  // be the pixel centre 80.5, 179.5 instead of the finger's exact 80, 180.
  mouse(SDL_MOUSEBUTTONDOWN, 80, 60, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger: ignored
  input_->beginFrame();
  EXPECT_TRUE(input_->pointerDown());
  EXPECT_EQ(input_->pointerPosition(), glm::vec2(kW * 0.25f, kH * 0.75f));
  finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  input_->beginFrame();
  EXPECT_TRUE(input_->pointerHeld()) << "lifting the second finger does not release the first";
  mouse(SDL_MOUSEBUTTONUP, 80, 60, SDL_TOUCH_MOUSEID);
  // The first finger's own release ends the press and also moves the pointer, to 160, 120.
  finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  input_->beginFrame();
  EXPECT_TRUE(input_->pointerUp());
  EXPECT_FALSE(input_->pointerHeld());
  EXPECT_EQ(input_->pointerPosition(), glm::vec2(kW * 0.5f, kH * 0.5f));
}

TEST_F(WindowEventsTest, KeysByNameBackIsEscapeRepeatsAreNoPresses) {
  key(SDL_KEYDOWN, SDLK_AC_BACK);
  key(SDL_KEYDOWN, SDLK_r);
  input_->beginFrame();
  EXPECT_TRUE(input_->getKeyDown("escape"));
  EXPECT_TRUE(input_->getKey("r"));
  key(SDL_KEYUP, SDLK_AC_BACK);
  // r has been down since the first frame, so the repeat must leave it held without reporting a
  // new press.
  key(SDL_KEYDOWN, SDLK_r, true);
  input_->beginFrame();
  EXPECT_TRUE(input_->getKeyUp("escape"));
  EXPECT_FALSE(input_->getKeyDown("r"));
  EXPECT_TRUE(input_->getKey("r"));
  key(SDL_KEYDOWN, SDLK_y);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  input_->beginFrame();
  EXPECT_TRUE(input_->getKeyDown("y"));
  EXPECT_TRUE(input_->getKeyDown("escape"));
}

TEST_F(WindowEventsTest, TypedTextReachesAListeningField) {
  input_->startTextInput();
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "Tell", sizeof e.text.text);
  SDL_PushEvent(&e);
  input_->beginFrame();
  EXPECT_EQ(input_->inputString(), "Tell");
  input_->stopTextInput();
}

TEST_F(WindowEventsTest, ClosingTheWindowAsksTheEngineToQuit) {
  // The engine has to exist before beginFrame() takes the quit event from the queue, as that is
  // when the request is passed on.
  Engine engine;
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  input_->beginFrame();
  EXPECT_TRUE(engine.quitRequested());
}

// F11 fills the screen and, pressed again, brings the window back where it was at its own size; the
// windowed placement is what is remembered either way.
TEST_F(WindowEventsTest, F11TogglesFullScreenAndKeepsTheWindowedPlacement) {
  // Reads the key state that Input worked out for the frame, so input_->beginFrame() comes before
  // f11.beginFrame() throughout.
  FullscreenKey f11(*input_, *window_);
  const WindowPlacement before = window_->placement();
  EXPECT_FALSE(before.fullscreen);
  EXPECT_EQ(before.size, glm::ivec2(kW, kH));

  key(SDL_KEYDOWN, SDLK_F11);
  input_->beginFrame();
  f11.beginFrame();
  EXPECT_TRUE(window_->fullscreen());
  // The resize comes from the window system in its own time; without the wait the next frame could
  // run before it arrives and Screen would still have the old size.
  SDL_Delay(100);
  input_->beginFrame();  // the window system's resize
  EXPECT_GT(Screen::width(), kW) << "the drawable is the screen's now";
  const WindowPlacement filled = window_->placement();
  EXPECT_TRUE(filled.fullscreen);
  EXPECT_EQ(filled.size, before.size) << "the size to come back to";

  // The release is needed for the second toggle too: a key that is still down gives no new press.
  key(SDL_KEYUP, SDLK_F11);
  input_->beginFrame();
  f11.beginFrame();
  EXPECT_TRUE(window_->fullscreen()) << "only a press toggles";
  key(SDL_KEYDOWN, SDLK_F11);
  input_->beginFrame();
  f11.beginFrame();
  EXPECT_FALSE(window_->fullscreen());
  EXPECT_EQ(window_->placement().size, glm::ivec2(kW, kH));
}

}  // namespace
}  // namespace nock
