#include "app/input_recorder.h"

#include <cmath>
#include <cstdio>

#include "app/game_host.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"

namespace nock {

namespace {
// The keys a recording keeps: those the game and its text fields read.
const char* const kKeys[] = {"escape", "return", "backspace", "delete", "left", "right", "home", "end", "space",
                             "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
                             "r", "s", "t", "u", "v", "w", "x", "y", "z"};
}  // namespace

InputRecorder::InputRecorder(const Input& input, const std::string& path) : input_(input), out_(path) {
  if (out_) {
    out_ << "# Recorded by nock at " << Screen::width() << "x" << Screen::height()
         << " in frames of 1/60 s; replay with: nock --headless --size " << Screen::width() << "x" << Screen::height()
         << " --script FILE\n";
  }
}

InputRecorder::~InputRecorder() { finish(); }

float InputRecorder::exactFraction(float pixel, float size) {
  float f = pixel / size;
  for (int i = 0; i < 8 && f * size != pixel; ++i) f = std::nextafter(f, f * size < pixel ? 2.f : -1.f);
  return std::clamp(f, 0.f, 1.f);
}

void InputRecorder::flushGap() {
  if (idle_ > 0) out_ << "frames " << idle_ << "\n";
  idle_ = 0;
}

void InputRecorder::point(const char* verb, glm::vec2 p) {
  char buf[96];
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
  if (input_.pointerDown()) {
    gap();
    point("press", p);
  } else if (input_.pointerHeld() && p != last_) {
    gap();
    point("move", p);
  }
  if (input_.pointerUp()) {
    gap();
    if (p != last_) point("move", p);
    out_ << "release\n";
  }
  for (const char* k : kKeys) {
    if (input_.getKeyDown(k)) {
      gap();
      out_ << "keydown " << k << "\n";
    }
    if (input_.getKeyUp(k)) {
      gap();
      out_ << "keyup " << k << "\n";
    }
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
  finished_ = true;
  flushGap();
  out_ << "quit\n";
}

}  // namespace nock
