#include "scenes/RangeVisualsBow.h"

#include <cmath>
#include <iterator>
#include <string>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "scenes/SceneryParts.h"

namespace nock {

namespace {

// A limb from its root on the riser to its tip, in the limb's frame: each piece's length and its lean
// from +y towards the string (-x), in degrees. The belly curves back towards the archer and the last piece
// turns forward again: the recurve.
struct LimbPiece {
  float length, lean;
  float thickness, width;
};
constexpr LimbPiece kLimb[] = {
    {0.22f, 8.f, 0.030f, 0.058f},
    {0.22f, 22.f, 0.026f, 0.050f},
    {0.18f, 38.f, 0.022f, 0.040f},
    {0.10f, -12.f, 0.020f, 0.030f},
};
constexpr float kLimbRootY = 0.32f;  // the riser's half length: where the limbs are hinged

glm::vec2 leanDirection(float degrees) {
  const float r = glm::radians(degrees);
  return {-std::sin(r), std::cos(r)};
}

glm::vec2 limbTip() {
  glm::vec2 p(0.f);
  for (const LimbPiece& piece : kLimb) p += leanDirection(piece.lean) * piece.length;
  return p;
}

GameObject& buildLimb(GameObject& bow, const char* name, const char* notchName, float riserX, bool lower) {
  const glm::vec4 laminate = rgb(0xb9803f);
  const glm::vec4 tipOverlay = rgb(0x2a1a10);
  GameObject& limb = addGroup(bow, name, {riserX, lower ? -kLimbRootY : kLimbRootY, 0.f},
                              {lower ? 180.f : 0.f, 0.f, 0.f});
  // The notch comes first among the limb's children: the string's ends are found there.
  const glm::vec2 tip = limbTip();
  addGroup(limb, notchName, {tip.x, tip.y, 0.f});
  glm::vec2 p(0.f);
  int n = 0;
  for (const LimbPiece& piece : kLimb) {
    const glm::vec2 d = leanDirection(piece.lean);
    const glm::vec2 mid = p + d * (piece.length * 0.5f);
    const bool last = n == static_cast<int>(std::size(kLimb)) - 1;
    // A little longer than the piece so that the bends show no gaps.
    addPart(limb, "Piece" + std::to_string(++n), Meshes::box(), last ? tipOverlay : laminate,
            {mid.x, mid.y, 0.f}, {piece.thickness, piece.length + piece.thickness, piece.width},
            {0.f, 0.f, piece.lean});
    p += d * piece.length;
  }
  return limb;
}

}  // namespace

BowVisual buildBowVisual(float arrowLength) {
  const glm::vec2 tip = limbTip();
  const float stringX = -arrowLength * 0.5f;
  const float riserX = stringX - tip.x;  // the tips, and so the straight string, pass through the nock

  BowVisual b;
  b.root = &GameObject::create("Bow");
  b.riser = &addGroup(*b.root, "Riser", {riserX, 0.f, 0.f});
  const glm::vec4 walnut = rgb(0x5a3018);
  const glm::vec4 leather = rgb(0x2e1c12);
  const glm::vec4 fittings = rgb(0x1c1c1e);
  // The sight window: the riser above the shelf is cut to one side so that the arrow lies past it.
  addPart(*b.riser, "Upper", Meshes::box(), walnut, {0.f, 0.17f, -0.04f}, {0.055f, 0.34f, 0.045f});
  addPart(*b.riser, "Lower", Meshes::box(), walnut, {0.005f, -0.255f, 0.f}, {0.06f, 0.17f, 0.05f});
  addPart(*b.riser, "Grip", Meshes::capsule(), leather, {0.012f, -0.10f, 0.f}, {0.07f, 0.075f, 0.052f});
  addPart(*b.riser, "Shelf", Meshes::box(), walnut, {0.f, -0.024f, -0.01f}, {0.07f, 0.014f, 0.06f});
  addPart(*b.riser, "PocketUpper", Meshes::box(), fittings, {0.f, kLimbRootY, 0.f}, {0.07f, 0.07f, 0.064f});
  addPart(*b.riser, "PocketLower", Meshes::box(), fittings, {0.f, -kLimbRootY, 0.f}, {0.07f, 0.07f, 0.064f});

  b.upperLimb = &buildLimb(*b.root, "Limb_Upper", "BowStringStart", riserX, false);
  b.lowerLimb = &buildLimb(*b.root, "Limb_Lower", "BowStringEnd", riserX, true);
  b.stringStart = &b.upperLimb->child(0);
  b.stringEnd = &b.lowerLimb->child(0);
  return b;
}

}  // namespace nock
