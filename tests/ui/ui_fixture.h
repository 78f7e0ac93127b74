#pragma once
// A running engine with headless input and the interface system, and helpers to build interface trees and
// drive the pointer through the same input path as a player.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace nock::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::setSize(1920, 1080);
    engine.addSystem(&input);
    engine.addSystem(&ui);
  }

  GameObject& makeCanvas(const char* name = "Canvas", glm::vec2 reference = {1920, 1080}, float match = 0.5f) {
    GameObject& o = GameObject::createUi(name);
    Canvas& c = o.addComponent<Canvas>();
    c.referenceResolution = reference;
    c.matchWidthOrHeight = match;
    c.apply(Screen::size());
    return o;
  }

  static GameObject& makeUi(const char* name, GameObject& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                            glm::vec2 pos, glm::vec2 size) {
    GameObject& o = GameObject::createUi(name);
    o.transform().setParent(&parent.transform(), false);
    o.rectTransform()->place(aMin, aMax, pivot, pos, size);
    return o;
  }
  // A centred box of the given size with an image that takes the pointer.
  static GameObject& makeBox(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size) {
    GameObject& o = makeUi(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    o.addComponent<Image>();
    return o;
  }

  void frame() { engine.frame(1.0 / 60.0); }
  void press(glm::vec2 p) {
    input.injectPointerDown(p);
    frame();
  }
  void drag(glm::vec2 p) {
    input.injectPointerMove(p);
    frame();
  }
  void release(glm::vec2 p) {
    input.injectPointerUp(p);
    frame();
  }
  void click(glm::vec2 p) {
    press(p);
    release(p);
  }
  void key(const char* name) {
    input.injectKeyDown(name);
    frame();
    input.injectKeyUp(name);
  }

  Engine engine;
  Input input;
  UiSystem ui{input, NOCK_UI_FONT_DIR};
};

}  // namespace nock::test
