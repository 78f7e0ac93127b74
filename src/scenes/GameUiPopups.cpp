// The labels that fly over the range after a hit or a miss. The rules place them by an anchored position
// relative to the canvas's pivot, so each is anchored at the canvas's centre (which is its pivot), and they
// rest at scale 0 between pulses.
#include <string>

#include "engine/game_object.h"
#include "platform/ui/text.h"
#include "scenes/GameUiKit.h"
#include "scenes/GameUiParts.h"
#include "shooting/Transformer.h"

namespace nock {

namespace {

Text* popup(GameObject& canvas, std::string name, glm::vec4 color, float size) {
  gameui::TextStyle st;
  st.size = size;
  st.color = color;
  st.outline = 5.f;
  Text& t = gameui::label(std::move(name), canvas, gameui::kCentre, {0.f, 0.f}, {size * 8.f, size * 1.4f}, "", st);
  t.gameObject().addComponent<Transformer>();
  t.transform().setLocalScale(glm::vec3(0.f));
  return &t;
}

}  // namespace

void buildPopups(GameObject& canvas, GameUiObjects& m) {
  m.pop_t_targetScore = popup(canvas, "pop_t_targetScore", gameui::kWhite, 120.f);
  m.pop_t_comboScore = popup(canvas, "pop_t_comboScore", gameui::kOrange, 84.f);
  m.pop_t_arrow = popup(canvas, "pop_t_arrow", {0.55f, 1.f, 0.45f, 1.f}, 96.f);
  // The bonus labels only ever pulse when a bonus is granted; their words are ready for that.
  m.pop_t_aim = popup(canvas, "pop_t_aim", gameui::kGold, 84.f);
  m.pop_t_aim->setText("AIM BONUS!");
  m.pop_t_big_target = popup(canvas, "pop_t_big_target", gameui::kGold, 84.f);
  m.pop_t_big_target->setText("BIG TARGET!");
  // The pop-up colours by band, gold first, for the modes that colour their ring score.
  m.colors = {gameui::kBandColors[4], gameui::kBandColors[3], gameui::kBandColors[2], gameui::kBandColors[1],
              gameui::kBandColors[0]};
}

}  // namespace nock
