/*
 * Builds a flag, chosen by index, as child images of a given object. The index selects a layout,
 * the layout helpers turn it into shapes measured in fractions of the flag, and each shape becomes
 * one image. Later pieces cover earlier ones, so a field comes first and its cross or discs after.
 */
#include "scenes/MenuFlags.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/game_object.h"
#include "platform/ui/image.h"

namespace nock {

// The position is the index that drawFlag switches on and the drop-down stores, so reordering
// names alone would mismatch the flags; add new ones at the end with a case of their own.
const std::array<std::string_view, kFlagCount> kFlagNames = {
    "Nock Range", "France", "Germany", "Italy",  "Ireland", "Netherlands",
    "Belgium",    "Poland", "Ukraine", "Japan",  "Sweden",  "Denmark"};

namespace {

constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.97f, 1.f};
constexpr glm::vec4 kRed{0.83f, 0.13f, 0.16f, 1.f};
constexpr glm::vec4 kBlue{0.0f, 0.22f, 0.58f, 1.f};
constexpr glm::vec4 kGreen{0.0f, 0.57f, 0.27f, 1.f};
constexpr glm::vec4 kOrange{1.f, 0.53f, 0.24f, 1.f};
constexpr glm::vec4 kBlack{0.06f, 0.06f, 0.06f, 1.f};
constexpr glm::vec4 kGold{1.f, 0.81f, 0.0f, 1.f};
constexpr glm::vec4 kSky{0.0f, 0.36f, 0.73f, 1.f};
constexpr glm::vec4 kYellow{1.f, 0.84f, 0.0f, 1.f};

// One shape of a flag, in fractions of the flag's rectangle: from (x0, y0) to (x1, y1), bottom-left origin.
struct Shape {
  float x0, y0, x1, y1;
  glm::vec4 color;
  bool disc = false;
};

GameObject& piece(GameObject& into, int n, const Shape& s) {
  GameObject& o = GameObject::createUi("Part" + std::to_string(n));
  o.transform().setParent(&into.transform(), false);
  // The fractions become anchors with no offset or extra size, so a piece stretches with its
  // parent.
  o.rectTransform()->place({s.x0, s.y0}, {s.x1, s.y1}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
  Image& img = o.addComponent<Image>();
  img.color = s.color;
  img.raycastTarget = false;
  if (s.disc) img.shape = ImageShape::Circle;
  return o;
}

void vertical(GameObject& into, glm::vec4 a, glm::vec4 b, glm::vec4 c) {
  piece(into, 0, {0.f, 0.f, 1.f / 3.f, 1.f, a});
  piece(into, 1, {1.f / 3.f, 0.f, 2.f / 3.f, 1.f, b});
  piece(into, 2, {2.f / 3.f, 0.f, 1.f, 1.f, c});
}

// Top to bottom.
void horizontal(GameObject& into, glm::vec4 top, glm::vec4 middle, glm::vec4 bottom) {
  piece(into, 0, {0.f, 2.f / 3.f, 1.f, 1.f, top});
  piece(into, 1, {0.f, 1.f / 3.f, 1.f, 2.f / 3.f, middle});
  piece(into, 2, {0.f, 0.f, 1.f, 1.f / 3.f, bottom});
}

// A Nordic cross on a field: the upright stands a little towards the hoist.
void nordic(GameObject& into, glm::vec4 field, glm::vec4 cross) {
  piece(into, 0, {0.f, 0.f, 1.f, 1.f, field});
  // On a 3:2 flag both arms look about equally thick: 0.14 of width 3 is 0.42, 0.20 of height 2 is
  // 0.40.
  piece(into, 1, {0.29f, 0.f, 0.43f, 1.f, cross});
  piece(into, 2, {0.f, 0.40f, 1.f, 0.60f, cross});
}

// A disc centred at (cx, cy) with a diameter of d times the flag's height, for a 3:2 flag.
Shape centredDisc(float cx, float cy, float d, glm::vec4 color) {
  // Half sizes; the width is scaled by 2/3 to stay round: d = 0.6 on 300 by 200 spans 0.4 of 300
  // and 0.6 of 200, both 120.
  const float w = d * (2.f / 3.f) * 0.5f, h = d * 0.5f;
  return {cx - w, cy - h, cx + w, cy + h, color, true};
}

void banner(GameObject& into) {
  // Green field, the gold of the bull's-eye inside the target's red and blue.
  piece(into, 0, {0.f, 0.f, 1.f, 1.f, {0.10f, 0.42f, 0.24f, 1.f}});
  // Diameters shrink from here on, so each disc leaves a ring of the one before; in reverse order
  // the white would hide the rest.
  piece(into, 1, centredDisc(0.5f, 0.5f, 0.80f, kWhite));
  piece(into, 2, centredDisc(0.5f, 0.5f, 0.62f, kBlue));
  piece(into, 3, centredDisc(0.5f, 0.5f, 0.44f, kRed));
  piece(into, 4, centredDisc(0.5f, 0.5f, 0.24f, kGold));
}

}  // namespace

// Only adds children: a second call on the same object without clearing it would stack one flag
// over another.
void drawFlag(GameObject& into, int index) {
  switch (index) {
    case 1: vertical(into, kBlue, kWhite, kRed); return;
    case 2: horizontal(into, kBlack, kRed, kGold); return;
    case 3: vertical(into, kGreen, kWhite, kRed); return;
    case 4: vertical(into, kGreen, kWhite, kOrange); return;
    case 5: horizontal(into, kRed, kWhite, kBlue); return;
    case 6: vertical(into, kBlack, kYellow, kRed); return;
    case 7:
      piece(into, 0, {0.f, 0.5f, 1.f, 1.f, kWhite});
      piece(into, 1, {0.f, 0.f, 1.f, 0.5f, kRed});
      return;
    case 8:
      piece(into, 0, {0.f, 0.5f, 1.f, 1.f, kSky});
      piece(into, 1, {0.f, 0.f, 1.f, 0.5f, kYellow});
      return;
    case 9:
      piece(into, 0, {0.f, 0.f, 1.f, 1.f, kWhite});
      piece(into, 1, centredDisc(0.5f, 0.5f, 0.6f, {0.74f, 0.0f, 0.18f, 1.f}));
      return;
    case 10: nordic(into, {0.0f, 0.42f, 0.66f, 1.f}, {1.f, 0.80f, 0.0f, 1.f}); return;
    case 11: nordic(into, {0.78f, 0.06f, 0.18f, 1.f}, kWhite); return;
    // Index 0 has no case of its own and lands here.
    default: banner(into); return;
  }
}

}  // namespace nock
