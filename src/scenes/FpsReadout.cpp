/*
 * Builds the frame-rate plate and the check box for it, joined by one FpsSwitch: buildFpsReadout
 * runs first, and the switch it returns is passed to fpsCheckBox.
 */
#include "scenes/FpsReadout.h"

#include "engine/game_object.h"
#include "menus/HUDFPS.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/FpsSwitch.h"
#include "scenes/GameUiKit.h"

namespace nock {

using namespace gameui;

FpsSwitch& buildFpsReadout(GameObject& canvas, glm::vec2 anchor, glm::vec2 offset) {
  GameObject& plate = node("FpsReadout", canvas, anchor, offset, {230.f, 60.f});
  paint(plate, kPlate, 18.f);
  TextStyle st;
  st.size = 32.f;
  st.color = {0.62f, 0.95f, 0.55f, 1.f};
  Text& text = label("HUDFPS", plate, kCentre, {0.f, 0.f}, {210.f, 60.f}, "FPS", st);
  text.gameObject().addComponent<HUDFPS>();
  FpsSwitch& fps = GameObject::create("FpsSwitch").addComponent<FpsSwitch>();
  fps.readout = &plate;
  // Applies the stored choice at once, ahead of the switch's own start.
  plate.setActive(FpsSwitch::chosen());
  return fps;
}

Toggle& fpsCheckBox(GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, FpsSwitch& fps,
                    SoundController* sound) {
  Toggle& t = checkBox("ShowFPS", parent, anchor, offset, size, "Show frames per second", FpsSwitch::chosen());
  // The operation is bound by name, so this string must match the entry in FpsSwitch's method
  // table.
  connect(t, fps, "ShowFPS", sound);
  return t;
}

}  // namespace nock
