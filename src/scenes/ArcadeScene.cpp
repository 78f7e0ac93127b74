#include "scenes/ArcadeScene.h"

#include "ads/AdsManager.h"
#include "ads/AdsScript.h"
#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "modes/ControllerArcade.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "scenes/ActiveTargetFace.h"
#include "scenes/GameUi.h"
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

constexpr float kShooterHeight = 1.5f;

struct TargetSetUp {
  const char* name;
  float x;
  float faceRadius;
  float centreHeight;
};
// Three set-ups that face the player with different shots: the standard 34 m, a smaller face farther and
// higher, and a small face on a tall stand closer in.
constexpr TargetSetUp kTargetSetUps[3] = {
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

}  // namespace

glm::vec3 arcadeSideViewPosition() {
  // The pivot at the left edge of a 16:9 view, as the rig's slide holds it: the rig's zoom then frames each
  // new arrow at 1 / 1.15 of the width from the pivot.
  return {kSideViewPivotX + kArcadeSideViewSize * 16.f / 9.f, 6.f, kSideCameraZ};
}

ArcadeSceneParts buildArcadeSceneParts() {
  ArcadeSceneParts parts;
  // What lives for the whole run: the first scene of a run brings it, later copies leave again.
  GameObject::create("IO").addComponent<IO>();
  auto& ads = GameObject::create("AdsManager").addComponent<AdsManager>();
  ads.AndroidAppID = kAdsAppId;
  ads.AndroidInterstitialID = kAdsInterstitialId;
  ads.AndroidVideoID = kAdsRewardedId;
  GameObject::create("AdsScript").addComponent<AdsScript>();

  SoundController& sound = buildSoundController();

  // The game: the level is set up (and its target face handed over) before the game controller starts.
  GameObject& game = GameObject::create("GameController");
  auto& mode = game.addComponent<ControllerArcade>();
  game.addComponent<ActiveTargetFace>().mode = &mode;
  auto& gc = game.addComponent<GameController>();
  parts.game = &gc;
  parts.mode = &mode;

  // The shooter's own frame is the world's: its forward and right give the shot's push and the draw's pull.
  auto& shooter = GameObject::create("Shooter").addComponent<Shooter>();
  gc.shooter = &shooter;
  mode.shooter = &shooter;
  parts.shooter = &shooter;

  // Landscapes, each with its own sky and light; the level shows one.
  EnvironmentVisual envs[3] = {buildSummerMeadow("Envirnment1"), buildAutumnForest("Envirnment2"),
                               buildSnowyValley("Envirnment3")};
  for (int i = 0; i < 3; ++i) {
    envs[i].root->setActive(false);
    parts.environments[static_cast<size_t>(i)] = envs[i].root;
  }
  mode.Envirnment1 = envs[0].root;
  mode.Envirnment2 = envs[1].root;
  mode.Envirnment3 = envs[2].root;

  for (int i = 0; i < 3; ++i) {
    const TargetSetUp& s = kTargetSetUps[i];
    TargetVisualOptions look;
    look.name = s.name;
    look.faceRadius = s.faceRadius;
    look.centreHeight = s.centreHeight;
    RangeTarget t = buildRangeTarget(look, {s.x, 0.f, 0.f});
    t.root->setActive(false);
    parts.targets[static_cast<size_t>(i)] = t.root;
  }
  mode.Target1 = parts.targets[0];
  mode.Target2 = parts.targets[1];
  mode.Target3 = parts.targets[2];

  buildGroundTrigger();
  buildDeadZones();

  // Where every arrow is placed; the level moves it to the shooter's line.
  GameObject& spawn = GameObject::create("SpawnArea");
  spawn.transform().setPosition({kShooterX - 4.f, kShooterHeight, 0.f});
  auto& spawnBox = spawn.addComponent<BoxCollider>();
  spawnBox.isTrigger = true;
  spawnBox.size = {0.5f, 0.5f, 0.5f};
  // Only its place counts: switched off, the arrows drawn and shot through it never meet it.
  spawnBox.setEnabled(false);
  mode.spawnCollider = &spawnBox;
  // A level outside the ladder keeps the scene's own counts: those of the first level.
  mode.startArrowsCount = 3;
  mode.Required_Score = 15;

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

  // The camera rig: its scene placement is the third-person side view, looking along +z at the range.
  GameObject& pivot = GameObject::create("CameraPivot");
  pivot.transform().setPosition({kSideViewPivotX, kShooterHeight, 0.f});
  GameObject& cam = GameObject::create("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(arcadeSideViewPosition());
  auto& camera = cam.addComponent<Camera>();
  camera.orthographicSize = kArcadeSideViewSize;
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
  parts.rig = &rig;

  // The interface over it all, before the main camera; it fills the components' interface fields.
  buildArcadeUi(gc, mode, shooter, &sound, camera);
  return parts;
}

void buildArcadeScene() { buildArcadeSceneParts(); }

}  // namespace nock
