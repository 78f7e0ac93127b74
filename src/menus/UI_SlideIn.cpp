/*
 * Keeps two positions: startingPosition, where the panel is now, and anchoredPosition, where it is
 * heading. awake takes both from the scene and must run before onEnable, since OpenWindow writes
 * through rectObject; update then closes the gap along the slide's axis.
 */
#include "menus/UI_SlideIn.h"

#include <algorithm>

#include "engine/game_object.h"
#include "platform/render/screen.h"

namespace nock {

// With the default smooth of 0.2, s is 0.04 * 2.6 = 0.104, so a panel 1000 units away is 896 away
// after one frame: about a tenth of the way, not a fifth.
float smoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const float s = t * t * (3.f - 2.f * t);
  return to * s + from * (1.f - s);
}

const MethodTable& UI_SlideIn::methods() const {
  static const MethodTable t =
      MethodTable().add("OpenWindow", &UI_SlideIn::OpenWindow).add("CloseWindow", &UI_SlideIn::CloseWindow);
  return t;
}

void UI_SlideIn::awake() {
  rectObject = gameObject().rectTransform();
  startingPosition = rectObject->anchoredPosition;
  anchoredPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::onEnable() { OpenWindow(); }

void UI_SlideIn::OpenWindow() {
  const glm::vec2 screen = Screen::size();
  // Out from wherever the panel is, so opening it again mid-slide starts one screen further out.
  switch (slideType) {
    case SlideType::FromBottom: startingPosition.y -= screen.y; break;
    case SlideType::FromTop: startingPosition.y += screen.y; break;
    case SlideType::FromLeft: startingPosition.x -= screen.x; break;
    case SlideType::FromRight: startingPosition.x += screen.x; break;
  }
  rectObject->anchoredPosition = startingPosition;
}

// Moves only the target, to 1250 for a height of 1000; update does the sliding. It changes y
// alone, so a panel sliding from the left or right does not react.
void UI_SlideIn::CloseWindow() { anchoredPosition.y = static_cast<float>(Screen::height()) * 1.25f; }

void UI_SlideIn::update() {
  switch (slideType) {
    case SlideType::FromLeft:
    case SlideType::FromRight:
      startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
      break;
    case SlideType::FromBottom:
    case SlideType::FromTop:
      startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
      break;
  }
  rectObject->anchoredPosition = startingPosition;
}

}  // namespace nock
