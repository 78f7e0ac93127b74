#include "scenes/RangeScene.h"

#include <stdexcept>

#include "ads/AdsManager.h"
#include "ads/AdsScript.h"
#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "scenes/RangeAim.h"
#include "scenes/RangeArrow.h"
#include "scenes/RangeBounds.h"
#include "scenes/RangeBow.h"
#include "scenes/RangeSound.h"
#include "scenes/RangeTarget.h"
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

// The advertising account of the offline provider.
constexpr const char* kAdsAppId = "nock-offline";
constexpr const char* kAdsInterstitialId = "nock-interstitial";
constexpr const char* kAdsRewardedId = "nock-rewarded";

// The point the side view holds at its left edge: just beyond the farthest target.
constexpr float kSideViewPivotX = kRangeMinX + 1.f;

void buildRunWideObjects() {
  // What lives for the whole run: the first scene of a run brings it, later copies leave again.
  GameObject::create("IO").addComponent<IO>();
  auto& ads = GameObject::create("AdsManager").addComponent<AdsManager>();
  ads.AndroidAppID = kAdsAppId;
  ads.AndroidInterstitialID = kAdsInterstitialId;
  ads.AndroidVideoID = kAdsRewardedId;
  GameObject::create("AdsScript").addComponent<AdsScript>();
}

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
  pivot.transform().setPosition({kSideViewPivotX, kShooterHeight, 0.f});
  GameObject& cam = GameObject::create("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(rangeSideViewPosition());
  auto& camera = cam.addComponent<Camera>();
  camera.orthographicSize = kRangeSideViewSize;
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

glm::vec3 rangeSideViewPosition() {
  // The pivot at the left edge of a 16:9 view, as the rig's slide holds it: the rig's zoom then frames each
  // new arrow at 1 / 1.15 of the width from the pivot.
  return {kSideViewPivotX + kRangeSideViewSize * 16.f / 9.f, 6.f, kSideCameraZ};
}

RangeSceneParts buildRangeScene(const RangeSceneSpec& spec) {
  RangeSceneParts parts;
  buildRunWideObjects();
  parts.sound = &buildSoundController();

  GameObject& game = GameObject::create("GameController");
  parts.game = &game;
  parts.mode = &spec.addMode(game);
  parts.gc = &game.addComponent<GameController>();

  // The shooter's own frame is the world's: its forward and right give the shot's push and the draw's pull.
  parts.shooter = &GameObject::create("Shooter").addComponent<Shooter>();
  parts.gc->shooter = parts.shooter;

  // Landscapes, each with its own sky and light.
  for (const EnvironmentChoice& e : spec.environments)
    parts.environments.push_back(buildEnvironment(e.landscape, e.name).root);

  for (const TargetSetUp& s : spec.targets) {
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
