#pragma once
// A small range for the camera rig: a game controller, a bow with its shooter and an arrow on it, a pivot,
// and the side-view camera looking along +z (its right along world +x), built the way a scene is built so
// the rig wakes after the game controller and finds its shooter set.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"

namespace nock::test {

constexpr glm::vec3 kBowPos{34.f, 1.5f, 0.f};
constexpr glm::vec3 kScenePos{17.f, 6.f, -20.f};
constexpr glm::vec3 kPivotPos{-13.f, 1.5f, 0.f};
constexpr float kSceneSize = 14.f;
constexpr float kAspect = 1280.f / 720.f;

class RigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(1280, 720);
    engine.beginBatch();
    gc = &GameObject::create("GameController").addComponent<GameController>();
    bow = &GameObject::create("Bow");
    bow->transform().setPosition(kBowPos);
    bow->transform().setEulerAngles({0.f, -180.f, 0.f});
    shooter = &GameObject::create("Shooter").addComponent<Shooter>();
    shooter->Bow = bow;
    gc->shooter = shooter;
    arrowObj = &GameObject::create("Arrow");
    arrow = &arrowObj->addComponent<Arrow>();
    arrowObj->transform().setParent(&bow->transform(), false);
    shooter->currentArrow = arrowObj;
    pivot = &GameObject::create("CameraPivot").transform();
    pivot->setPosition(kPivotPos);
    camObj = &GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition(kScenePos);
    cam = &camObj->addComponent<Camera>();
    cam->orthographicSize = kSceneSize;
    rig = &camObj->addComponent<AdaptiveCamera>();
    rig->pivot = pivot;
    rig->shooter = shooter;
    engine.endBatch();
    // The first frame starts everything (the game controller sets its start-up speed); then game time runs
    // at real time, so the tests' seconds are the zoom's seconds.
    engine.frame(0.0);
    engine.setTimeScale(1.f);
  }

  // Frames of `seconds` real time each at time scale 1, so game time is real time.
  void frames(int n, double seconds = 0.02) {
    for (int i = 0; i < n; ++i) engine.frame(seconds);
  }
  void play() { gc->isPlaying = true; }
  Transform& camT() { return camObj->transform(); }
  // Where a world point shows across an orthographic side view looking along +z, worked out by hand.
  float sideViewX(glm::vec3 p) const {
    return 0.5f + (p.x - camObj->transform().position().x) / (2.f * cam->orthographicSize * kAspect);
  }

  Engine engine;
  GameController* gc = nullptr;
  GameObject* bow = nullptr;
  Shooter* shooter = nullptr;
  GameObject* arrowObj = nullptr;
  Arrow* arrow = nullptr;
  Transform* pivot = nullptr;
  GameObject* camObj = nullptr;
  Camera* cam = nullptr;
  AdaptiveCamera* rig = nullptr;
};

}  // namespace nock::test
