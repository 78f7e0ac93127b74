#include "shooting/Shooter.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/ad_service.h"
#include "platform/services/app_services.h"
#include "platform/ui/event_system.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Arrow.h"

namespace nock {

namespace {
constexpr float kRadToDeg = 57.29578f;

// The zoomed field of view of the main camera by the bow the player uses; other values leave it.
bool zoomedFieldOfView(int useBow, float& fov) {
  switch (useBow) {
    case 1: fov = 70; return true;
    case 2: fov = 60; return true;
    case 3: fov = 65; return true;
    case 4: fov = 60; return true;
    case 5: fov = 50; return true;
    default: return false;
  }
}

void showRenderer(GameObject* obj, bool on) {
  if (!obj) return;
  if (auto* s = obj->getComponent<SpriteRenderer>()) s->setEnabled(on);
}
}  // namespace

const MethodTable& Shooter::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("Touch_Active", &Shooter::Touch_Active)
                                   .add("DeviceVibrate", &Shooter::DeviceVibrate)
                                   .add("ClearAim", &Shooter::ClearAim)
                                   .add("UpdateAim", &Shooter::UpdateAim)
                                   .add("Shoot", &Shooter::Shoot)
                                   .add("UpdateBowString", &Shooter::UpdateBowString);
  return t;
}

void Shooter::awake() {
  SpawnedObjects = &GameObject::create("SpawnedObjects");
  isPressed = false;
  isArrowShooted = false;
  Arrows.clear();
  arrowsInPlay_ = 0;
  if (Bow) {
    std::vector<HingeJoint*> joints;
    Bow->getComponentsInChildren<HingeJoint>(joints, true);
    bowJoint_1 = joints.size() > 0 ? joints[0] : nullptr;
    bowJoint_2 = joints.size() > 1 ? joints[1] : nullptr;
  }
  js = JointSpring{1000.f, 0.f, 0.f};
}

void Shooter::start() {
  // The pool is made before play, as many arrows as can be in use at once: the one on the bow, the last
  // two still standing where they struck, and one to spare. Made here, once every object of the scene is
  // awake, each finds the level's target as an arrow made in play does. Spawning takes the first free one,
  // so the arrows come into play in the order in which a pool growing one by one would have made them, and
  // only a game that needs more still grows it.
  if (ArrowPrefab) {
    Arrows.reserve(kWarmArrows);
    while (Arrows.size() < static_cast<size_t>(kWarmArrows)) {
      GameObject& copy = GameObject::instantiate(*ArrowPrefab);
      copy.setActive(false);
      Arrows.push_back(&copy);
    }
    // An arrow that strikes stands under the target, as its child: room there for the whole pool.
    if (GameObject* target = GameObject::find("target"); target && target->parentObject())
      target->parentObject()->transform().reserveChildren(kWarmArrows);
  }
  // The dots of the trajectory preview, made once and only moved and switched on and off.
  GameObject& dots = GameObject::create("Dots");
  dots.transform().setParent(&SpawnedObjects->transform(), true);
  TrajectoryPoints.clear();
  TrajectoryPoints.reserve(trajectoryPointsCount);
  for (int i = 0; i < trajectoryPointsCount; ++i) {
    if (!ExtendedCrosshairPrefab) break;
    GameObject& dot = GameObject::instantiate(*ExtendedCrosshairPrefab);
    dot.transform().setParent(&dots.transform(), true);
    showRenderer(&dot, false);
    TrajectoryPoints.insert(TrajectoryPoints.begin() + i, &dot);
  }
}

glm::vec3 Shooter::pointerViewport() const {
  const Camera* cam = Camera::main();
  const Input* input = Input::currentOrNull();
  if (!cam || !input) return glm::vec3(0.f);
  const glm::vec2 p = input->pointerPosition();
  return cam->screenToViewportPoint({p.x, p.y, 0.f});
}

void Shooter::update() {
  setStringPoints(true);
  GameController* gc = GameController::data.get();
  Input* input = Input::currentOrNull();
  // While a game is on, space or a trigger and the aim keys or stick work the bow through the pointer;
  // on the help, pause and end panels they move the focus between the panel's buttons instead.
  if (input) input->setAimInput(gc && gc->gameState == GameController::State::InGame);
  if (!gc || !gc->isPlaying || !input) return;

  if (input->pointerDown() && !isPressed) {
    const EventSystem* events = EventSystem::current();
    const bool overWidget = events && (events->currentSelectedGameObject() || events->isPointerOverGameObject());
    // A full-screen advertisement card covers the range as a widget would.
    const bool underCard = AdService::current() && AdService::current()->cardShowing();
    if (overWidget || underCard) return;
    isPressed = true;
    mouseStartPos = pointerViewport();
    if (SoundController::data) SoundController::data->PlaySound(SoundController::data->bowString);
    logLine("Animation to Bow Zoom In");
    float fov = 0;
    if (Camera* cam = Camera::main(); cam && zoomedFieldOfView(PlayerPrefs::getInt("UseBow"), fov)) cam->fieldOfView = fov;
    if (Camera12) Camera12->fieldOfView = 55.f;
    invoke("DeviceVibrate", 1.f);
  } else if (input->pointerUp() && isPressed) {
    isPressed = false;
    if (!isArrowShooted && !outOfscreen) Shoot();
    ClearAim();
    logLine("Animation To Bow Zoom Out");
    if (Camera* cam = Camera::main()) cam->fieldOfView = 110.f;
  }
}

void Shooter::lateUpdate() {
  GameController* gc = GameController::data.get();
  if (!gc || !gc->isPlaying || !isPressed || isArrowShooted) return;
  const glm::vec3 cur = pointerViewport();
  if (gc->fpvMode) {
    const glm::vec2 d{mouseStartPos.x - cur.x, mouseStartPos.y - cur.y};
    angle_Z = -50.f * d.y;
    angle_Y = -50.f * d.x;
    // Power grows with the time the press is held, whether or not the pointer moves.
    power = std::clamp(power + 100.f * Time::deltaTime(), 0.2f, 45.f);
  } else {
    const glm::vec2 f = GetForceFrom(mouseStartPos, cur);
    ThrowForce = {f.x, f.y, 0.f};
    power = glm::length(ThrowForce);
    angle_Y = 0;
    angle_Z = 180.f - kRadToDeg * std::atan2(f.y, f.x);
  }
  normalizedPower = (std::clamp(power, minPowerX, maxPowerX) - minPowerX) / (maxPowerX - minPowerX);
  if (currentArrow && arrowRigidbody) UpdateTrajectory(currentArrow->transform().position(), ThrowForce / arrowRigidbody->mass);
  if (cur.x > 0.98f || cur.x < 0.02f || cur.y < 0.02f || cur.y > 0.98f) {
    outOfscreen = true;
    isPressed = false;
    ClearAim();
  } else {
    outOfscreen = false;
  }
  UpdateBowTransform();
}

glm::vec2 Shooter::GetForceFrom(glm::vec3 fromPos, glm::vec3 toPos) const {
  const float s = IO::data ? IO::data->sensivity : 1.f;
  const glm::vec2 d{toPos.x - fromPos.x, toPos.y - fromPos.y};
  glm::vec2 v{-100.f * s * d.x, -60.f * s * d.y};
  v.x = std::min(v.x, -minPowerX);
  if (glm::length(v) > maxPowerX) v = glm::normalize(v) * maxPowerX;
  return v;
}

void Shooter::Shoot() {
  isPressed = false;
  if (!arrowRigidbody || !currentArrow) return;
  arrowRigidbody->setKinematic(false);
  const bool fpv = GameController::data && GameController::data->fpvMode;
  if (fpv) arrowRigidbody->addRelativeImpulse(transform().forward() * power);
  else arrowRigidbody->addImpulse(ThrowForce);
  arrowRigidbody->addRelativeAngularImpulse({0.f, 0.f, -180.f});
  isArrowShooted = true;
  if (Arrow* arrow = currentArrow->getComponent<Arrow>()) arrow->SetThrown(ThrowForce);
  if (SoundController::data) SoundController::data->PlayArrowShot();
  js.damper = 1;
  js.targetPosition = 0;
  bendLimbs(JointSpring{js.spring, 1.f, 0.f});
  if (BowString && BowStringStart) BowString->setPosition(1, BowStringStart->position());
  power = 0;
  if (FPV_CrossHair) FPV_CrossHair->setActive(false);
  if (AdaptiveCamera::instance) AdaptiveCamera::instance->transform().setParent(nullptr, true);
  if (Stop_Play_Image) Stop_Play_Image->setActive(true);
  if (HandImage) HandImage->setActive(true);
  invoke("Touch_Active", 3.f);
}

void Shooter::SpawnArrow(glm::vec3 newPos, float lifeTime) {
  isArrowShooted = false;
  if (Bow) {
    Bow->transform().setPosition(newPos);
    Bow->transform().setEulerAngles({0.f, -180.f, 0.f});
  }
  GameObject* free = nullptr;
  size_t index = 0;
  for (; index < Arrows.size(); ++index) {
    if (!Arrows[index]->activeInHierarchy()) {
      free = Arrows[index];
      break;
    }
  }
  if (!free) {
    AddPoolArrow(newPos);
    return;
  }
  // An arrow made before play and never used comes into play as one made now: lingering one second.
  if (index >= arrowsInPlay_) {
    arrowsInPlay_ = index + 1;
    lifeTime = 1.f;
  }
  currentArrow = free;
  // Enabling measures the arrow's distance to the target from where it was left.
  currentArrow->setActive(true);
  Rigidbody* body = currentArrow->getComponent<Rigidbody>();
  if (body) body->setKinematic(true);
  if (Arrow* arrow = currentArrow->getComponent<Arrow>()) arrow->arrowLifeTime = lifeTime;
  Transform& t = currentArrow->transform();
  if (Bow) t.setParent(&Bow->transform(), true);
  t.setPosition(newPos);
  t.setLocalPosition(glm::vec3(0.f));
  t.setEulerAngles({0.f, -90.f, 0.f});
  startPos = t.localPosition();
  arrowRigidbody = body;
  // The nock point: the third child of the arrow's first child.
  BowStringMiddle = nullptr;
  if (currentArrow->childCount() > 0 && currentArrow->child(0).childCount() > 2)
    BowStringMiddle = &currentArrow->child(0).child(2).transform();
}

void Shooter::AddPoolArrow(glm::vec3 newPos) {
  if (!ArrowPrefab) return;
  GameObject& copy = GameObject::instantiate(*ArrowPrefab);
  copy.setActive(false);
  Arrows.push_back(&copy);
  // A newly made arrow always lingers one second, whatever the call that led here asked.
  SpawnArrow(newPos, 1.f);
}

void Shooter::ClearAim() {
  for (GameObject* dot : TrajectoryPoints) showRenderer(dot, false);
  if (TPV_CrossHair) TPV_CrossHair->setActive(false);
  if (FPV_CrossHair) FPV_CrossHair->setActive(false);
}

void Shooter::UpdateAim() {
  if (FPV_CrossHair) FPV_CrossHair->setActive(GameController::data && GameController::data->fpvMode);
}

void Shooter::Touch_Active() {
  if (Stop_Play_Image) Stop_Play_Image->setActive(false);
  if (HandImage) HandImage->setActive(false);
}

void Shooter::DeviceVibrate() { AppServices::vibrate(); }

void Shooter::UpdateTrajectory(glm::vec3 from, glm::vec3 forceVector) {
  const bool fpv = GameController::data && GameController::data->fpvMode;
  if (fpv) {
    if (!FPV_CrossHair) return;
    FPV_CrossHair->setActive(true);
    const float x = Bow ? Bow->transform().position().x : 0.f;
    // A bow placed at negative x has no square root: the mark then stays at the bow's own depth.
    if (GameObject* parent = FPV_CrossHair->parentObject())
      parent->transform().setLocalPosition({3.f, -0.3f, std::sqrt(std::max(0.f, x / 100.f))});
    FPV_CrossHair->transform().setLocalPosition({0.f, 0.f, -(2.f * normalizedPower + 3.f)});
    FPV_CrossHair->transform().setLocalEulerAngles({0.f, 0.f, 180.f * normalizedPower});
    return;
  }
  const float v = std::sqrt(forceVector.x * forceVector.x + forceVector.y * forceVector.y);
  const float theta = std::atan2(forceVector.y, forceVector.x);
  const float g2 = glm::length(Physics::gravity2D());
  const float g3 = glm::length(Physics::gravity());
  auto at = [&](float t) {
    return glm::vec3(from.x + v * t * std::cos(theta), from.y + v * t * std::sin(theta) - 0.5f * g2 * t * t, 0.f);
  };
  if (isAimExtended) {
    const int count = static_cast<int>(TrajectoryPoints.size());
    for (int i = 2; i < count; ++i) {
      const float t = 0.05f * static_cast<float>(i + 1);
      GameObject* dot = TrajectoryPoints[static_cast<size_t>(i)];
      dot->transform().setPosition(at(t));
      const float k = 1.f - static_cast<float>(i) / static_cast<float>(trajectoryPointsCount);
      dot->transform().setLocalScale({k, k, 1.f});
      if (auto* s = dot->getComponent<SpriteRenderer>()) {
        s->sortingOrder = i;
        s->setEnabled(true);
      }
      dot->transform().setEulerAngles({0.f, 0.f, kRadToDeg * std::atan2(forceVector.y - t * g3, forceVector.x)});
    }
    return;
  }
  if (!TPV_CrossHair) return;
  TPV_CrossHair->transform().setPosition(at(0.2f));
  TPV_CrossHair->transform().setLocalScale({1.5f * normalizedPower, 1.5f * normalizedPower, 1.f});
  TPV_CrossHair->transform().setLocalEulerAngles({0.f, 0.f, 360.f * normalizedPower});
  if (TPV_CrossHair->childCount() > 0)
    if (auto* s = TPV_CrossHair->child(0).getComponent<SpriteRenderer>()) s->color.b = 1.f - normalizedPower;
  TPV_CrossHair->setActive(true);
}

void Shooter::UpdateBowTransform() {
  if (currentArrow)
    currentArrow->transform().setLocalPosition(startPos - transform().right() * normalizedPower * 1.5f);
  if (Bow) Bow->transform().setEulerAngles({0.f, angle_Y - 180.f, angle_Z});
  js.targetPosition = power / 1.5f;
  js.damper = 40;
  bendLimbs(JointSpring{js.spring, 40.f, power / 1.5f});
}

void Shooter::bendLimbs(const JointSpring& spring) {
  if (bowJoint_1) bowJoint_1->setSpring(spring);
  if (bowJoint_2) bowJoint_2->setSpring(spring);
}

void Shooter::setStringPoints(bool middleMustBeShown) {
  if (!BowString || !BowStringStart || !BowStringEnd) return;
  const bool middle = BowStringMiddle && !isArrowShooted &&
                      (!middleMustBeShown || BowStringMiddle->gameObject().activeInHierarchy());
  BowString->setPosition(0, BowStringStart->position());
  BowString->setPosition(1, middle ? BowStringMiddle->position() : BowStringStart->position());
  BowString->setPosition(2, BowStringEnd->position());
}

void Shooter::UpdateBowString() { setStringPoints(false); }

}  // namespace nock
