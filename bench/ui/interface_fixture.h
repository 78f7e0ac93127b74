/*
 * Builds a fixed widget tree under one new canvas, with the same layout, texts and values on each
 * call. Two helpers create an object, parent it and set its rectangle; the builder then adds the
 * graphics and controls and links each slider and button to the parts it drives. The caller gets
 * back a single label, whose text it can change between frames.
 */
#pragma once
// The interface the frame benchmarks draw: 200 widgets in 50 groups of four, a rounded panel with an
// outlined label, a button with its caption, a slider (track, fill, handle) and a radial timer.
#include "engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace nock::bench {

inline GameObject& place(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size) {
  GameObject& o = GameObject::createUi(name);
  o.transform().setParent(&parent.transform(), false);
  o.rectTransform()->place({0, 0}, {0, 0}, {0.5f, 0.5f}, pos, size);
  return o;
}

inline Text& label(GameObject& parent, const char* text, float size, bool outline) {
  GameObject& o = GameObject::createUi("label");
  o.transform().setParent(&parent.transform(), false);
  // Unlike the fixed-size rectangles of place, this one spans the parent from corner to corner
  // with no extra size, so the centred text follows the parent's dimensions.
  o.rectTransform()->place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Text& t = o.addComponent<Text>();
  t.fontSize = size;
  t.alignment = TextAnchor::MiddleCenter;
  if (outline) t.outlineWidth = 2;
  t.setText(text);
  return t;
}

inline Text* buildInterface() {
  GameObject& canvas = GameObject::createUi("Canvas");
  canvas.addComponent<Canvas>();
  Text* score = nullptr;
  for (int i = 0; i < 50; ++i) {
    // Ten columns 180 apart and five rows 200 apart: group 23 lands at x = 60 + 3 * 180 = 600, y =
    // 100 + 2 * 200 = 500. The offsets within a group end at 150, short of the next row.
    const glm::vec2 at(60.f + static_cast<float>(i % 10) * 180.f, 100.f + static_cast<float>(i / 10) * 200.f);
    GameObject& panel = place("panel", canvas, at, {160, 60});
    Image& p = panel.addComponent<Image>();
    p.shape = ImageShape::RoundedRectangle;
    p.color = {0, 0, 0, 0.5f};
    Text& t = label(panel, "Score 0", 28, true);
    // Keeps the first group's label only; the other 49 are not returned.
    if (!score) score = &t;

    GameObject& button = place("Restart", canvas, at + glm::vec2(0, 60), {160, 50});
    Image& bi = button.addComponent<Image>();
    button.addComponent<Button>().targetGraphic = &bi;
    label(button, "Restart", 24, false);

    GameObject& track = place("slider", canvas, at + glm::vec2(0, 110), {160, 20});
    track.addComponent<Image>().color = {0.3f, 0.3f, 0.3f, 1};
    GameObject& fill = place("Fill", track, {0, 0}, {0, 0});
    fill.addComponent<Image>().color = {0.2f, 0.6f, 1, 1};
    GameObject& handle = place("Handle", track, {0, 0}, {20, 0});
    Image& hi = handle.addComponent<Image>();
    hi.shape = ImageShape::Circle;
    Slider& s = track.addComponent<Slider>();
    s.fillRect = fill.rectTransform();
    s.handleRect = handle.rectTransform();
    // Values climb from 0 to 0.98, so no two sliders are set alike.
    s.setValueWithoutNotify(static_cast<float>(i) / 50.f);

    GameObject& timer = place("timer", canvas, at + glm::vec2(0, 150), {40, 40});
    Image& ti = timer.addComponent<Image>();
    ti.shape = ImageShape::Circle;
    ti.fillMethod = FillMethod::Radial360;
    ti.fillAmount = 0.7f;
  }
  return score;
}

}  // namespace nock::bench
