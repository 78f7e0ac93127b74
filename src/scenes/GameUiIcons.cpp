#include "scenes/GameUiIcons.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "platform/ui/image.h"
#include "scenes/GameUiKit.h"

namespace nock::gameui {

namespace {
// The size of the object an icon is drawn into.
glm::vec2 sizeOf(GameObject& o) { return o.rectTransform()->size(); }
}  // namespace

void drawPauseIcon(GameObject& into) {
  const glm::vec2 s = sizeOf(into);
  const glm::vec2 bar{s.x * 0.14f, s.y * 0.46f};
  for (int side = -1; side <= 1; side += 2) {
    GameObject& b = node(side < 0 ? "BarLeft" : "BarRight", into, kCentre, {side * s.x * 0.12f, 0.f}, bar);
    paint(b, kWhite, bar.x * 0.4f);
  }
}

void drawEyeIcon(GameObject& into) {
  const glm::vec2 s = sizeOf(into);
  GameObject& white = node("Eye", into, kCentre, {0.f, 0.f}, {s.x * 0.66f, s.y * 0.40f});
  disc(white, kWhite);
  GameObject& iris = node("Iris", white, kCentre, {0.f, 0.f}, glm::vec2(s.y * 0.30f));
  disc(iris, kBlue);
  GameObject& pupil = fill("Pupil", iris, s.y * 0.08f);
  disc(pupil, {0.04f, 0.05f, 0.08f, 1.f});
  GameObject& glint = node("Glint", pupil, kCentre, {s.y * 0.035f, s.y * 0.035f}, glm::vec2(s.y * 0.05f));
  disc(glint, kWhite);
}

void drawHandIcon(GameObject& into) {
  const float s = sizeOf(into).y;
  struct Part {
    const char* name;
    glm::vec2 centre, size;  // fractions of the icon's height
    float turn;              // degrees, counter-clockwise
  };
  // A pointing hand: the raised index, the palm, three folded fingers along its top and the thumb across.
  static constexpr Part kParts[] = {
      {"Index", {-0.02f, 0.16f}, {0.15f, 0.46f}, 0.f},   {"Palm", {0.06f, -0.17f}, {0.40f, 0.36f}, 0.f},
      {"Middle", {0.11f, 0.0f}, {0.13f, 0.20f}, 0.f},    {"Ring", {0.22f, -0.02f}, {0.13f, 0.18f}, 0.f},
      {"Little", {0.31f, -0.06f}, {0.11f, 0.15f}, 0.f},  {"Thumb", {-0.15f, -0.10f}, {0.13f, 0.30f}, 40.f},
  };
  const float edge = s * 0.035f;
  for (int pass = 0; pass < 2; ++pass) {
    for (const Part& p : kParts) {
      const glm::vec2 size = p.size * s + glm::vec2(pass == 0 ? 2.f * edge : 0.f);
      GameObject& o = node(std::string(p.name) + (pass == 0 ? "Edge" : ""), into, kCentre, p.centre * s, size);
      o.transform().setLocalEulerAngles({0.f, 0.f, p.turn});
      paint(o, pass == 0 ? glm::vec4(0.04f, 0.05f, 0.08f, 1.f) : kWhite, std::min(size.x, size.y) * 0.45f);
    }
  }
}

void drawStopSign(GameObject& into) {
  disc(into, {1.f, 1.f, 1.f, 0.95f});
  GameObject& red = fill("Sign", into, sizeOf(into).x * 0.06f);
  disc(red, kRed);
  const glm::vec2 s = sizeOf(red);
  GameObject& bar = node("Bar", red, kCentre, {0.f, 0.f}, {s.x * 0.62f, s.y * 0.18f});
  paint(bar, kWhite, s.y * 0.05f);
}

void drawCoin(GameObject& into) {
  disc(into, {0.72f, 0.50f, 0.06f, 1.f});
  GameObject& face = fill("CoinFace", into, sizeOf(into).x * 0.08f);
  disc(face, kGold);
  GameObject& inner = fill("CoinRim", face, sizeOf(face).x * 0.16f);
  disc(inner, {1.f, 0.88f, 0.42f, 1.f});
}

void drawTargetRings(GameObject& into) {
  const float d = sizeOf(into).x;
  // A dark rim a little outside the face, then one disc per band from the outside in; each band's line is
  // the gap between its disc and a slightly smaller dark disc under the next band.
  GameObject& rim = node("Rim", into, kCentre, {0.f, 0.f}, glm::vec2(d + 8.f));
  disc(rim, {0.f, 0.f, 0.f, 0.55f});
  for (int band = 0; band < 5; ++band) {
    const float diameter = d * static_cast<float>(5 - band) / 5.f;
    if (band > 0) {
      GameObject& line = node("Line" + std::to_string(band), into, kCentre, {0.f, 0.f}, glm::vec2(diameter + 2.f));
      disc(line, band == 1 ? glm::vec4(0.30f, 0.30f, 0.30f, 1.f) : glm::vec4(0.f, 0.f, 0.f, 0.6f));
    }
    GameObject& ring = node("Band" + std::to_string(band), into, kCentre, {0.f, 0.f}, glm::vec2(diameter));
    disc(ring, kBandColors[band]);
  }
}

}  // namespace nock::gameui
