#include "scenes/MenuShopIcons.h"

#include <cmath>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/game_object.h"
#include "platform/ui/image.h"
#include "scenes/GameUiKit.h"

namespace nock::gameui {

namespace {

constexpr float kDegrees = 57.2957795f;

glm::vec2 sizeOf(GameObject& o) { return o.rectTransform()->size(); }

// A rounded bar from a to b (icon coordinates from the centre), `thickness` wide.
GameObject& bar(std::string name, GameObject& into, glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
  const glm::vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y) + thickness * 0.5f;  // overlapping ends join smoothly
  GameObject& o = node(std::move(name), into, kCentre, (a + b) * 0.5f, {length, thickness});
  o.transform().setLocalEulerAngles({0.f, 0.f, std::atan2(d.y, d.x) * kDegrees});
  paint(o, color, thickness * 0.5f);
  return o;
}

struct ArrowLook {
  glm::vec4 shaft, head, fletch;
  bool burning;
};
constexpr ArrowLook kSteel{{0.80f, 0.62f, 0.38f, 1.f}, {0.74f, 0.78f, 0.84f, 1.f}, {0.97f, 0.97f, 0.95f, 1.f}, false};
constexpr ArrowLook kFire{{0.30f, 0.20f, 0.14f, 1.f}, {0.95f, 0.34f, 0.10f, 1.f}, {0.86f, 0.16f, 0.14f, 1.f}, true};

// One arrow from its nock at `tail` to its point at `tip`.
void arrow(GameObject& into, const std::string& name, glm::vec2 tail, glm::vec2 tip, float scale,
           const ArrowLook& look) {
  const glm::vec2 d = tip - tail;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const glm::vec2 along = d / length, across{-along.y, along.x};
  const float w = scale * 0.035f;
  // Fletching: two vanes leaning back from the shaft near the nock.
  for (int side = -1; side <= 1; side += 2) {
    const glm::vec2 root = tail + along * (length * 0.14f);
    bar(name + (side < 0 ? "VaneA" : "VaneB"), into, root, root - along * (length * 0.13f) + across * (side * w * 3.2f),
        w * 1.9f, look.fletch);
  }
  bar(name + "Shaft", into, tail, tip - along * (w * 2.f), w, look.shaft);
  if (look.burning) {
    GameObject& flame = node(name + "Flame", into, kCentre, tip - along * (w * 1.2f), glm::vec2(w * 7.f));
    disc(flame, {1.f, 0.55f, 0.08f, 0.95f});
    disc(fill(name + "FlameCore", flame, w * 1.4f), {1.f, 0.90f, 0.30f, 1.f});
  }
  // The point: a solid diamond with two barbs sweeping back from it.
  GameObject& head = node(name + "Head", into, kCentre, tip - along * (w * 2.4f), {w * 4.2f, w * 2.6f});
  head.transform().setLocalEulerAngles({0.f, 0.f, std::atan2(d.y, d.x) * kDegrees});
  paint(head, look.head, w * 1.2f);
  for (int side = -1; side <= 1; side += 2)
    bar(name + (side < 0 ? "BarbA" : "BarbB"), into, tip - along * (w * 0.8f),
        tip - along * (w * 4.6f) + across * (side * w * 2.2f), w * 1.3f, look.head);
}

void arrowSet(GameObject& into, const ArrowLook& look) {
  const glm::vec2 s = sizeOf(into);
  const float h = s.y;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 shift{(static_cast<float>(i) - 1.f) * h * 0.22f, 0.f};
    arrow(into, "Arrow" + std::to_string(i), glm::vec2(-h * 0.30f, -h * 0.40f) + shift,
          glm::vec2(h * 0.30f, h * 0.40f) + shift, h, look);
  }
}

struct BowLook {
  glm::vec4 limb, grip, tip;
  float sweep;   // degrees of arc each side of the grip
  float height;  // fraction of the icon's height
  bool recurve;
};

// A bow standing upright: its limbs an arc bulging to the left, the string straight on the right.
void bow(GameObject& into, const BowLook& look) {
  const float h = sizeOf(into).y;
  const float a = look.sweep / kDegrees;
  const float radius = look.height * h * 0.5f / std::sin(a);
  const float thickness = h * 0.065f;
  // Centred on the icon: the string on one side of the middle, the grip as far out on the other.
  const float stringX = radius * (1.f - std::cos(a)) * 0.5f;
  const float centreX = stringX + radius * std::cos(a);
  auto at = [&](float t) { return glm::vec2(centreX - radius * std::cos(t), radius * std::sin(t)); };
  const glm::vec2 top = at(a), bottom = at(-a);
  bar("String", into, bottom, top, h * 0.012f, {0.95f, 0.93f, 0.86f, 1.f});
  constexpr int kSegments = 10;
  for (int i = 0; i < kSegments; ++i) {
    const float t0 = -a + 2.f * a * static_cast<float>(i) / kSegments;
    const float t1 = -a + 2.f * a * static_cast<float>(i + 1) / kSegments;
    bar("Limb" + std::to_string(i), into, at(t0), at(t1), thickness, look.limb);
  }
  if (look.recurve) {
    // The tips curl forward, away from the archer.
    for (int side = -1; side <= 1; side += 2) {
      const glm::vec2 tip = side > 0 ? top : bottom;
      bar(side > 0 ? "TipTop" : "TipBottom", into, tip, tip + glm::vec2(-h * 0.10f, side * h * 0.06f), thickness * 0.8f,
          look.tip);
    }
  } else {
    for (int side = -1; side <= 1; side += 2) {
      const glm::vec2 tip = side > 0 ? top : bottom;
      GameObject& nock = node(side > 0 ? "NockTop" : "NockBottom", into, kCentre, tip, glm::vec2(thickness * 1.3f));
      disc(nock, look.tip);
    }
  }
  const glm::vec2 middle = at(0.f);
  bar("Grip", into, middle - glm::vec2(0.f, h * 0.09f), middle + glm::vec2(0.f, h * 0.09f), thickness * 1.6f, look.grip);
}

}  // namespace

void drawSteelArrows(GameObject& into) { arrowSet(into, kSteel); }

void drawFireArrows(GameObject& into) { arrowSet(into, kFire); }

void drawSteelQuiver(GameObject& into) {
  const float h = sizeOf(into).y;
  // The arrows first, so the quiver's body covers their shafts and only the fletching shows above it.
  for (int i = 0; i < 5; ++i) {
    const float x = (static_cast<float>(i) - 2.f) * h * 0.06f;
    const float lean = (static_cast<float>(i) - 2.f) * h * 0.03f;
    arrow(into, "Arrow" + std::to_string(i), glm::vec2(x + lean, h * 0.44f), glm::vec2(x, -h * 0.30f), h, kSteel);
  }
  GameObject& body = node("Quiver", into, kCentre, {0.f, -h * 0.08f}, {h * 0.42f, h * 0.66f});
  paint(body, {0.42f, 0.24f, 0.12f, 1.f}, h * 0.08f);
  paint(fill("QuiverFace", body, h * 0.02f), {0.58f, 0.35f, 0.17f, 1.f}, h * 0.065f);
  for (int i = 0; i < 2; ++i) {
    GameObject& band = node("Band" + std::to_string(i), body, kCentre, {0.f, (i == 0 ? 0.22f : -0.18f) * h},
                            {h * 0.44f, h * 0.05f});
    paint(band, {0.30f, 0.17f, 0.08f, 1.f}, h * 0.02f);
  }
  GameObject& strap = node("Strap", body, kCentre, {h * 0.12f, 0.f}, {h * 0.05f, h * 0.70f});
  strap.transform().setLocalEulerAngles({0.f, 0.f, -12.f});
  paint(strap, {0.22f, 0.12f, 0.06f, 1.f}, h * 0.02f);
}

void drawRecurveBow(GameObject& into) {
  bow(into, {{0.66f, 0.22f, 0.17f, 1.f}, {0.10f, 0.10f, 0.12f, 1.f}, kGold, 44.f, 0.80f, true});
}

void drawLongbow(GameObject& into) {
  bow(into, {{0.82f, 0.60f, 0.32f, 1.f}, {0.40f, 0.23f, 0.12f, 1.f}, {0.95f, 0.93f, 0.86f, 1.f}, 34.f, 0.98f, false});
}

void drawPadlock(GameObject& into) {
  const float h = sizeOf(into).y;
  const glm::vec4 steel{0.78f, 0.80f, 0.84f, 1.f};
  const float t = h * 0.11f;
  // The shackle: two posts and a bridge, rounded so they read as one bent bar.
  bar("ShackleLeft", into, {-h * 0.20f, h * 0.02f}, {-h * 0.20f, h * 0.30f}, t, steel);
  bar("ShackleRight", into, {h * 0.20f, h * 0.02f}, {h * 0.20f, h * 0.30f}, t, steel);
  bar("ShackleTop", into, {-h * 0.20f, h * 0.33f}, {h * 0.20f, h * 0.33f}, t, steel);
  GameObject& body = node("LockBody", into, kCentre, {0.f, -h * 0.15f}, {h * 0.64f, h * 0.50f});
  paint(body, {0.70f, 0.48f, 0.06f, 1.f}, h * 0.08f);
  paint(fill("LockFace", body, h * 0.025f), kGold, h * 0.06f);
  GameObject& hole = node("Keyhole", body, kCentre, {0.f, h * 0.04f}, glm::vec2(h * 0.13f));
  disc(hole, {0.20f, 0.13f, 0.03f, 1.f});
  GameObject& slot = node("KeySlot", body, kCentre, {0.f, -h * 0.06f}, {h * 0.06f, h * 0.16f});
  paint(slot, {0.20f, 0.13f, 0.03f, 1.f}, h * 0.02f);
}

}  // namespace nock::gameui
