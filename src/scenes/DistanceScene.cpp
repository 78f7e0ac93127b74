#include "scenes/DistanceScene.h"

#include <string>

#include "engine/game_object.h"
#include "modes/ControllerDistance.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh.h"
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

  parts.ui = buildDistanceUi(*range.gc, mode, *range.shooter, range.sound, *range.camera);
  return parts;
}

void buildDistanceScene() { buildDistanceSceneParts(); }

}  // namespace nock
