#include "scenes/RangeScene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "scenes/RangeAim.h"
#include "scenes/RangeArrow.h"
#include "scenes/RangeBounds.h"
#include "scenes/RangeBow.h"
#include "scenes/RangeSound.h"
#include "scenes/RangeTarget.h"
#include "scenes/RunServices.h"
#include "scenes/SceneryEnvironments.h"
#include "scenes/SceneryLayout.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Shooter.h"

namespace nock {

namespace {

const TargetSetUp kTargetSetUps[3] = {
    {"Target1", 0.f, 1.0f, 1.7f},
    {"Target2", -8.f, 0.8f, 2.4f},
    {"Target3", 6.f, 0.6f, 3.0f},
};

// The side view: turned this far from looking straight across the range (towards the targets, so their
// faces show as an oval and the bow is seen from behind its shoulder), and level, with the bow's line
// this far up the view: clear of the HUD's bottom corners, with the height above it for the arrow's arc.
constexpr float kSideViewYaw = -20.f;
constexpr float kSideViewLine = 0.38f;
// Where the view's near plane crosses its centre line: across the whole width of the view it passes
// between the near side's trees (cut away) and the ground's cut edge (kept, so the view never looks under
// the ground). The turn above is as far as that gap allows.
constexpr float kSideViewNearZ = -21.5f;
// How far beyond the farthest target the pivot stands, so the target never sits on the view's edge.
constexpr float kSideViewPivotMargin = 2.5f;

void buildShooterKit(Shooter& shooter) {
  RangeBow bow = buildRangeBow();
  bow.root->transform().setPosition({kShooterX, kShooterHeight, 0.f});
  bow.root->transform().setEulerAngles({0.f, -180.f, 0.f});
  shooter.Bow = bow.root;
  shooter.BowString = bow.string;
  shooter.BowStringStart = bow.stringStart;
  shooter.BowStringEnd = bow.stringEnd;

  RangeAim aim = buildRangeAim(*bow.root);
  shooter.TPV_CrossHair = aim.tpvCrossHair;
  shooter.FPV_CrossHair = aim.fpvCrossHair;
  shooter.ExtendedCrosshairPrefab = aim.dotTemplate;
  shooter.ArrowPrefab = &buildArrowTemplate({kShooterX, kShooterHeight, 0.f});
}

// The camera rig: its scene placement is the third-person side view, looking along +z at the range.
void buildCameraRig(Shooter& shooter, RangeSceneParts& parts) {
  GameObject& pivot = GameObject::create("CameraPivot");
  pivot.transform().setPosition(rangeSideViewPivot());
  GameObject& cam = GameObject::create("Main Camera");
  cam.setTag("MainCamera");
  const RangeSideView side = rangeSideView(static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()));
  cam.transform().setPosition(side.position);
  cam.transform().setEulerAngles(side.eulerAngles);
  auto& camera = cam.addComponent<Camera>();
  camera.orthographicSize = side.size;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 1500.f;
  camera.cullingMask = ~(1u << kAimMarkLayer);
  // The second camera draws the first-person mark over the scenery.
  GameObject& overlay = GameObject::create("Camera12");
  overlay.transform().setParent(&cam.transform(), false);
  auto& camera12 = overlay.addComponent<Camera>();
  camera12.depth = 1.f;
  camera12.clearFlags = Camera::ClearFlags::DepthOnly;
  camera12.cullingMask = 1u << kAimMarkLayer;
  camera12.fieldOfView = 55.f;
  camera12.nearClipPlane = 0.1f;
  shooter.Camera12 = &camera12;
  auto& rig = cam.addComponent<AdaptiveCamera>();
  rig.pivot = &pivot.transform();
  rig.shooter = &shooter;
  parts.camera = &camera;
  parts.rig = &rig;
}

}  // namespace

const TargetSetUp& rangeTargetSetUp(const std::string& name) {
  for (const TargetSetUp& s : kTargetSetUps)
    if (s.name == name) return s;
  throw std::invalid_argument("the range has no target set-up named " + name);
}

glm::vec3 rangeSideViewPivot() {
  float farthest = kShooterX;
  for (const TargetSetUp& s : kTargetSetUps) farthest = std::min(farthest, s.x - s.faceRadius);
  return {std::max(farthest - kSideViewPivotMargin, kSideViewMinX), kShooterHeight, 0.f};
}

RangeSideView rangeSideView(float aspect) {
  RangeSideView view;
  view.eulerAngles = {0.f, kSideViewYaw, 0.f};
  const float yaw = glm::radians(kSideViewYaw);
  const glm::vec3 right{std::cos(yaw), 0.f, -std::sin(yaw)};
  const glm::vec3 pivot = rangeSideViewPivot();
  // The rig's zoom frames the arrow on the bow at 1 / 1.15 of the view's width from the pivot: this is the
  // size it settles on, so switching views does not zoom at all.
  const glm::vec3 bow{kShooterX, kShooterHeight, 0.f};
  view.size = 1.15f * glm::dot(bow - pivot, right) / (2.f * aspect);
  // The bow's line kSideViewLine of the height up from the bottom edge.
  view.position.y = kShooterHeight + view.size * (1.f - 2.f * kSideViewLine);
  // The pivot on the left edge: half the view's width to the right of it, along the view's right.
  view.position.z = kSideViewNearZ;
  view.position.x = pivot.x + (view.size * aspect + right.z * (pivot.z - view.position.z)) / right.x;
  return view;
}

RangeSceneParts buildRangeScene(const RangeSceneRequest& request) {
  RangeSceneParts parts;
  buildRunServices();
  parts.sound = &buildSoundController();

  GameObject& game = GameObject::create("GameController");
  parts.game = &game;
  parts.mode = &request.addMode(game);
  parts.gc = &game.addComponent<GameController>();

  // The shooter's own frame is the world's: its forward and right give the shot's push and the draw's pull.
  parts.shooter = &GameObject::create("Shooter").addComponent<Shooter>();
  parts.gc->shooter = parts.shooter;

  // Landscapes, each with its own sky and light.
  for (const EnvironmentChoice& e : request.environments)
    parts.environments.push_back(buildEnvironment(e.landscape, e.name).root);

  for (const TargetSetUp& s : request.targets) {
    TargetVisualOptions look;
    look.name = s.name;
    look.faceRadius = s.faceRadius;
    look.centreHeight = s.centreHeight;
    parts.targets.push_back(buildRangeTarget(look, {s.x, 0.f, 0.f}).root);
  }

  buildGroundTrigger();
  buildDeadZones();

  // Where every arrow is placed; the mode moves it where its rules say.
  GameObject& spawn = GameObject::create("SpawnArea");
  spawn.transform().setPosition({kShooterX - 4.f, kShooterHeight, 0.f});
  auto& spawnBox = spawn.addComponent<BoxCollider>();
  spawnBox.isTrigger = true;
  spawnBox.size = {0.5f, 0.5f, 0.5f};
  // Only its place counts: switched off, the arrows drawn and shot through it never meet it.
  spawnBox.setEnabled(false);
  parts.spawn = &spawnBox;

  buildShooterKit(*parts.shooter);
  buildCameraRig(*parts.shooter, parts);
  return parts;
}

}  // namespace nock
