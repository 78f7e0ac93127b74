#include "scenes/DistanceScene.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/game_object.h"
#include "modes/ControllerDistance.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/DistanceBoard.h"
#include "scenes/RangeScene.h"
#include "scenes/SceneryParts.h"
#include "scenes/TargetMotions.h"
#include "shooting/Target.h"

namespace nock {

namespace {

// The bow stands this high on both stands: a man's shoulder over a deck 4.5 m up.
constexpr float kBowHeight = 6.f;
constexpr float kDeckHeight = kBowHeight - kShooterHeight;
// Where every arrow after the first is drawn: x from 28 to 32, the bow a hand higher or lower from one arrow
// to the next.
constexpr glm::vec3 kSpawnCentre{30.f, kBowHeight, 0.f};
constexpr glm::vec3 kSpawnSize{4.f, 0.6f, 0.5f};

// A wooden stand: a deck on four posts, braced, with a rail on its back and sides. The deck stays behind
// the bow's line (x from `front`), so no shot ever passes through the planks.
void buildStand(GameObject& parent, const std::string& name, float front, float length) {
  const glm::vec4 wood = rgb(0x8a5a32), dark = rgb(0x5e3b1f), plank = rgb(0xa8743f);
  GameObject& stand = addGroup(parent, name, {front + length / 2.f, 0.f, 0.f});
  const float halfX = length / 2.f - 0.2f, halfZ = 1.3f;
  for (float sx : {-halfX, halfX})
    for (float sz : {-halfZ, halfZ})
      addPart(stand, "Post", Meshes::box(), dark, {sx, kDeckHeight / 2.f, sz}, {0.25f, kDeckHeight, 0.25f});
  for (float sz : {-halfZ, halfZ})
    addPart(stand, "Brace", Meshes::box(), wood, {0.f, kDeckHeight * 0.45f, sz}, {length - 0.3f, 0.15f, 0.12f},
            {0.f, 0.f, 18.f});
  addPart(stand, "Deck", Meshes::box(), plank, {0.f, kDeckHeight - 0.1f, 0.f}, {length, 0.2f, 2.9f});
  addPart(stand, "RailBack", Meshes::box(), wood, {halfX, kDeckHeight + 0.55f, 0.f}, {0.12f, 0.12f, 2.7f});
  for (float sz : {-halfZ, halfZ}) {
    addPart(stand, "Rail", Meshes::box(), wood, {0.f, kDeckHeight + 0.55f, sz}, {length - 0.4f, 0.12f, 0.12f});
    addPart(stand, "RailPost", Meshes::box(), wood, {halfX, kDeckHeight + 0.3f, sz}, {0.12f, 0.6f, 0.12f});
  }
  addGroundShadow(stand, {0.f, 0.f, 0.f}, {length * 0.6f, 1.8f});
}


// The two distance boards. The big one stands beyond the far fence, between the target and the gallery:
// high in the side view's open sky, and in the first-person view at the target's height to the right of the
// bow, turned mostly to the side view but enough towards the gallery that both read it; the flag mast that
// stands there on every range moves nearer the target to leave it clear. The small plate stands at the
// lane's edge beside the target, turned back up the range, where the archer finds it next to the face while
// the draw zooms in.
struct BoardSetUp {
  const char* name;
  glm::vec3 place;
  float yaw;         // degrees about y; at 0 the face looks along -z, at the side view's camera
  float scale;       // of the whole board, from the measures below
  float faceHeight;  // metres from the ground to the middle of the face
};
constexpr BoardSetUp kBigBoard{"DistanceBoard", {14.f, 0.f, 10.8f}, -30.f, 1.2f, 4.6f};
constexpr float kFlagMastX = 6.f;
constexpr BoardSetUp kTargetPlate{"DistancePlate", {3.f, 0.f, 3.4f}, -70.f, 0.5f, 1.45f};
constexpr glm::vec2 kFaceSize{6.4f, 2.3f};
// A figure's cell and the thickness of its bars.
constexpr float kFigureWidth = 0.78f, kFigureHeight = 1.4f, kBar = 0.15f;
// Where the figures, the point and the unit stand across the face, from its centre.
constexpr float kFigureX[DistanceBoard::kFigures] = {-1.55f, -0.6f, 0.35f, 1.5f};
constexpr float kPointX = 0.93f;
constexpr float kUnitX = 2.55f;
// The bars stand just proud of the face, which looks along the board's -z.
constexpr float kBarZ = -0.14f;

// One figure: seven bars in their order (top, upper right, lower right, bottom, lower left, upper left,
// middle), all dark until the board lights them.
DistanceBoard::Figure buildFigure(GameObject& face, int index, glm::vec4 dark) {
  GameObject& cell = addGroup(face, "Figure" + std::to_string(index), {kFigureX[index], 0.f, kBarZ});
  const float across = kFigureWidth - 0.12f, up = kFigureHeight / 2.f - 0.1f;
  const float sideX = kFigureWidth / 2.f - kBar / 2.f, topY = kFigureHeight / 2.f - kBar / 2.f;
  const struct {
    glm::vec2 at, size;
  } bars[7] = {
      {{0.f, topY}, {across, kBar}},           {{sideX, kFigureHeight / 4.f}, {kBar, up}},
      {{sideX, -kFigureHeight / 4.f}, {kBar, up}}, {{0.f, -topY}, {across, kBar}},
      {{-sideX, -kFigureHeight / 4.f}, {kBar, up}}, {{-sideX, kFigureHeight / 4.f}, {kBar, up}},
      {{0.f, 0.f}, {across, kBar}},
  };
  DistanceBoard::Figure figure{};
  for (size_t b = 0; b < 7; ++b) {
    GameObject& bar = addGlowPart(cell, "Bar" + std::to_string(b), Meshes::box(), dark, glm::vec3(bars[b].at, 0.f),
                                  {bars[b].size, 0.04f});
    figure[b] = bar.getComponent<MeshRenderer>();
  }
  return figure;
}

DistanceBoard& buildDistanceBoard(ControllerDistance& mode, const BoardSetUp& setUp) {
  const glm::vec4 wood = rgb(0x6b4526), darkWood = rgb(0x4a2f19), face = rgb(0x1c2125), paint = rgb(0xf1eee4);
  GameObject& root = GameObject::create(setUp.name);
  root.transform().setPosition(setUp.place);
  root.transform().setEulerAngles({0.f, setUp.yaw, 0.f});
  root.transform().setLocalScale(glm::vec3(setUp.scale));
  const float height = setUp.faceHeight / setUp.scale;  // in the board's own measures
  for (float side : {-1.f, 1.f})
    addPart(root, "Post", Meshes::box(), darkWood, {side * (kFaceSize.x / 2.f - 0.5f), height / 2.f, 0.2f},
            {0.22f, height, 0.22f});
  addPart(root, "Frame", Meshes::box(), wood, {0.f, height, 0.05f}, {kFaceSize.x + 0.3f, kFaceSize.y + 0.3f, 0.16f});
  addPart(root, "Roof", Meshes::box(), darkWood, {0.f, height + kFaceSize.y / 2.f + 0.28f, -0.05f},
          {kFaceSize.x + 0.6f, 0.14f, 0.7f}, {-8.f, 0.f, 0.f});
  addGroundShadow(root, glm::vec3(0.f), {kFaceSize.x * 0.45f, 0.6f});

  addPart(root, "Face", Meshes::box(), face, {0.f, height, -0.05f}, {kFaceSize, 0.1f});
  // The face's scale would stretch what stands on it: the figures hang from a group of their own over it.
  GameObject& lamps = addGroup(root, "Figures", {0.f, height, 0.f});
  const glm::vec4 dark = rgb(0x2b2f31);
  DistanceBoard& board = root.addComponent<DistanceBoard>();
  board.mode = &mode;
  board.litColour = rgb(0xffb42a);
  board.flashColour = rgb(0xfff3cf);
  board.darkColour = dark;
  for (int i = 0; i < DistanceBoard::kFigures; ++i) board.figures[static_cast<size_t>(i)] = buildFigure(lamps, i, dark);
  addGlowPart(lamps, "Point", Meshes::box(), board.litColour, {kPointX, -kFigureHeight / 2.f + kBar / 2.f, kBarZ},
              {kBar, kBar, 0.04f});

  // Painted on the face: a target beside the figures, so the number reads as the way to it, and the unit.
  const glm::vec4 rings[5] = {rgb(0xf4f2ea), rgb(0x1a1a1a), rgb(0x2f7fd1), rgb(0xdb1f1a), rgb(0xf7c600)};
  for (int i = 0; i < 5; ++i) {
    const float d = 1.f - 0.19f * static_cast<float>(i);
    addGlowPart(lamps, "Ring" + std::to_string(i), Meshes::disc(), rings[i],
                {-kFaceSize.x / 2.f + 0.7f, 0.f, -0.11f - 0.006f * static_cast<float>(i)}, {d, d, 1.f});
  }
  const float unitH = 0.9f, unitBottom = -kFigureHeight / 2.f, unitTop = unitBottom + unitH, half = 0.33f;
  for (float side : {-1.f, 1.f}) {
    addPart(lamps, "UnitStem", Meshes::box(), paint, {kUnitX + side * half, unitBottom + unitH / 2.f, -0.12f},
            {0.12f, unitH, 0.03f});
    // From the top of a stem down to the middle of the letter.
    const glm::vec2 from{kUnitX + side * half, unitTop}, to{kUnitX, unitBottom + unitH * 0.35f};
    const glm::vec2 along = to - from;
    addPart(lamps, "UnitSlope", Meshes::box(), paint, {0.5f * (from + to), -0.12f},
            {glm::length(along), 0.12f, 0.03f}, {0.f, 0.f, glm::degrees(std::atan2(along.y, along.x))});
  }
  return board;
}

}  // namespace

DistanceSceneParts buildDistanceSceneParts() {
  ControllerDistance* distance = nullptr;
  RangeSceneRequest request;
  request.environments = {{"autumn", "Envirnment2"}};
  request.targets = {rangeTargetSetUp("Target1")};
  request.addMode = [&distance](GameObject& game) -> Component& {
    distance = &game.addComponent<ControllerDistance>();
    return *distance;
  };
  RangeSceneParts range = buildRangeScene(request);
  ControllerDistance& mode = *distance;

  DistanceSceneParts parts;
  parts.game = range.gc;
  parts.mode = &mode;
  parts.shooter = range.shooter;
  parts.rig = range.rig;
  parts.spawn = range.spawn;
  mode.shooter = range.shooter;
  mode.startDistance = kDistanceStartMetres;

  // The target drifts on its circle; the mode sets how fast.
  GameObject& targetRoot = *range.targets[0];
  Animator& motions = addTargetMotions(targetRoot);
  motions.Play("target_3");
  targetRoot.addComponent<Target>();
  parts.target = &targetRoot;
  for (int i = 0; i < targetRoot.childCount(); ++i)
    if (targetRoot.child(i).name() == "target") mode.target = &targetRoot.child(i);

  range.spawn->transform().setPosition(kSpawnCentre);
  range.spawn->size = kSpawnSize;
  mode.spawnCollider = range.spawn;

  // The first arrow is shot from the gallery's front edge (the mode places it 3 units to the metre of the
  // starting distance), the rest from its back half.
  GameObject& stands = GameObject::create("ShootingGallery");
  const float firstX = static_cast<float>(kDistanceStartMetres * 3);
  const float backX = kSpawnCentre.x + kSpawnSize.x / 2.f + 2.4f;
  buildStand(stands, "Gallery", firstX - 1.4f, backX - (firstX - 1.4f));

  if (GameObject* mast = GameObject::find("FlagMast")) {
    glm::vec3 at = mast->transform().position();
    at.x = kFlagMastX;
    mast->transform().setPosition(at);
  }
  parts.board = &buildDistanceBoard(mode, kBigBoard);
  parts.plate = &buildDistanceBoard(mode, kTargetPlate);

  parts.ui = buildDistanceUi(*range.gc, mode, *range.shooter, range.sound, *range.camera);
  return parts;
}

void buildDistanceScene() { buildDistanceSceneParts(); }

}  // namespace nock
