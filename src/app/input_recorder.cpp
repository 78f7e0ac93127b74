/*
 * Turns each frame's input state into lines of the script language that ScriptRunner reads.
 * beginFrame writes a line only where something happened or changed; quiet frames are counted in
 * idle_ and go out as one frames line ahead of the next event. finish writes the last count and a
 * quit, and the destructor calls it too, so the ending is written even if no one asked for it.
 */
#include "app/input_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/game_host.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"

namespace nock {

namespace {
// The keys a recording keeps: those the game and its text fields read.
const char* const kKeys[] = {"escape", "return", "keypad enter", "backspace", "delete", "left", "right", "up", "down",
                             "tab", "left shift", "right shift", "home", "end", "space", "a", "b", "c", "d", "e", "f",
                             "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x",
                             "y", "z"};
}  // namespace

InputRecorder::InputRecorder(const Input& input, const std::string& path) : input_(input), out_(path) {
  if (out_) {
    // The script parser drops everything from the # on. The size is noted because a replay scales
    // the pointer fractions by its own screen size.
    out_ << "# Recorded by nock at " << Screen::width() << "x" << Screen::height()
         << " in frames of 1/60 s; replay with: nock --headless --size " << Screen::width() << "x" << Screen::height()
         << " --script FILE\n";
  }
}

InputRecorder::~InputRecorder() { finish(); }

float InputRecorder::exactFraction(float pixel, float size) {
  float f = pixel / size;
  // Division rounds, so f * size can miss the pixel slightly; f then moves to the neighbouring
  // float, up when the product is low and down when it is high, at most 8 times. Pixel 640 of 1280
  // gives 0.5 and needs no step.
  for (int i = 0; i < 8 && f * size != pixel; ++i) f = std::nextafter(f, f * size < pixel ? 2.f : -1.f);
  // The parser refuses fractions outside 0 to 1, so a pointer beyond the window is written at its
  // edge.
  return std::clamp(f, 0.f, 1.f);
}

void InputRecorder::flushGap() {
  // A press in frame 0 and a release in frame 3 find idle_ at 0 and then 3, which gives press,
  // frames 3, release.
  if (idle_ > 0) out_ << "frames " << idle_ << "\n";
  idle_ = 0;
}

void InputRecorder::point(const char* verb, glm::vec2 p) {
  char buf[96];
  // Nine significant digits are enough for a float to be read back unchanged.
  std::snprintf(buf, sizeof buf, "%s %.9g %.9g\n", verb, exactFraction(p.x, Screen::size().x),
                exactFraction(p.y, Screen::size().y));
  out_ << buf;
  last_ = p;
}

void InputRecorder::beginFrame() {
  if (finished_ || !out_) return;
  bool any = false;
  auto gap = [&] {
    if (!any) flushGap();
    any = true;
  };
  const glm::vec2 p = input_.pointerPosition();
  // A pointer that keys or a pad drive comes back from those keys and buttons on replay.
  const bool fromAim = input_.pointerFromAim();
  if (fromAim) {
    // Forgets the last written position, so the next held pointer counts as moved.
    last_ = glm::vec2(-1.f);
  } else if (input_.pointerDown()) {
    gap();
    point("press", p);
  } else if (input_.pointerHeld() && p != last_) {
    gap();
    point("move", p);
  }
  if (input_.pointerUp() && !fromAim) {
    gap();
    // A release line carries no position, so a pointer that moved in this same frame needs its
    // move written first.
    if (p != last_) point("move", p);
    out_ << "release\n";
  }
  for (const char* k : kKeys) {
    if (input_.keyboardKeyDown(k)) {
      gap();
      out_ << "keydown " << k << "\n";
    }
    if (input_.keyboardKeyUp(k)) {
      gap();
      out_ << "keyup " << k << "\n";
    }
  }
  size_t buttons = 0;
  const char* const* names = Input::padButtonNames(buttons);
  for (size_t i = 0; i < buttons; ++i) {
    if (input_.padButtonDown(names[i])) {
      gap();
      out_ << "pad hold " << names[i] << "\n";
    }
    if (input_.padButtonUp(names[i])) {
      gap();
      out_ << "pad release " << names[i] << "\n";
    }
  }
  // The game reads the left stick and the harder pulled trigger: the script's stick and trigger.
  const glm::vec2 stick(input_.padAxis(PadAxis::LeftX), input_.padAxis(PadAxis::LeftY));
  const float pull = std::max(input_.padAxis(PadAxis::LeftTrigger), input_.padAxis(PadAxis::RightTrigger));
  char buf[96];
  // Sticks and triggers hold their value between frames, so only a change from the last written
  // one is recorded, starting from rest at 0.
  if (stick != stick_) {
    gap();
    std::snprintf(buf, sizeof buf, "pad stick %.9g %.9g\n", stick.x, stick.y);
    out_ << buf;
    stick_ = stick;
  }
  if (pull != pull_) {
    gap();
    std::snprintf(buf, sizeof buf, "pad trigger %.9g\n", pull);
    out_ << buf;
    pull_ = pull;
  }
  if (!input_.inputString().empty()) {
    gap();
    out_ << "type " << input_.inputString() << "\n";
  }
  // This frame runs after what was injected for it; the next event waits for the frames in between.
  ++idle_;
}

void InputRecorder::finish() {
  if (finished_ || !out_) return;
  // Makes later calls of finish and beginFrame do nothing, so nothing follows the quit line.
  finished_ = true;
  flushGap();
  out_ << "quit\n";
}

}  // namespace nock
