#include "scenes/DistanceBoard.h"

#include <cstdio>
#include <cstring>

#include <glm/common.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/trace.h"
#include "modes/ControllerDistance.h"
#include "platform/render/mesh_renderer.h"

namespace nock {

namespace {

// Where the figures stand in a reading such as " 12.3": the point has a lamp of its own that is always lit.
constexpr int kFigureAt[DistanceBoard::kFigures] = {0, 1, 2, 4};
constexpr char kOffScale[6] = "---.-";

}  // namespace

uint8_t DistanceBoard::barsOf(char c) {
  static constexpr uint8_t kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  return c == '-' ? 0x40 : 0;
}

std::string_view DistanceBoard::reading() const {
  std::string_view s(shown_);
  const size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

void DistanceBoard::update() {
  if (!mode) return;
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%5.1f", static_cast<double>(mode->currentDistance()));
  char next[6];
  std::memcpy(next, n == 5 ? text : kOffScale, sizeof next);
  if (std::strcmp(next, shown_) != 0) {
    // The first reading comes up as the board lights; every later one flashes as it turns over.
    const bool first = shown_[0] == '\0';
    show(next);
    sinceChange_ = first ? kFlashSeconds : 0.f;
    TraceEvent(Engine::current().trace(), "board").field("reads", reading()).field("obj", gameObject().name());
  }
  if (sinceChange_ < kFlashSeconds) {
    sinceChange_ += Time::deltaTime();
    paint(glm::mix(flashColour, litColour, glm::min(sinceChange_ / kFlashSeconds, 1.f)));
  }
}

void DistanceBoard::show(const char (&text)[6]) {
  std::memcpy(shown_, text, sizeof shown_);
  paint(litColour);
}

void DistanceBoard::paint(glm::vec4 lit) {
  for (int f = 0; f < kFigures; ++f) {
    const uint8_t bars = barsOf(shown_[kFigureAt[f]]);
    for (size_t b = 0; b < 7; ++b)
      if (MeshRenderer* bar = figures[static_cast<size_t>(f)][b]) bar->color = (bars >> b) & 1u ? lit : darkColour;
  }
}

}  // namespace nock
