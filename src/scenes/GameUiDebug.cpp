// The debug controls, only in a run started with --debug: the gear button under the pause button, the
// panel of debug buttons it opens, and the question that comes before the data is cleared. A player's run
// has none of them.
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/ClearDataPrompt.h"
#include "scenes/GameUiKit.h"
#include "scenes/GameUiParts.h"

namespace nock {

using namespace gameui;

namespace {

constexpr float kIconButton = 116.f;  // the pause button's size, which the gear sits under
constexpr float kSmallButton = 90.f;

// The question over everything, asked by the panel's "Clear data" button.
ClearDataPrompt& buildClearDataQuestion(GameObject& canvas, const GameUiWiring& w) {
  GameObject& card = panel("ClearDataQuestion", canvas, {900.f, 560.f}, "CLEAR ALL DATA?", kDanger);
  label("Message", card, kTop, {0.f, -110.f}, {760.f, 190.f},
        "This erases the coins, the story's progress, the player's name, the best results and the settings "
        "on this device. It can't be undone.",
        paragraph(36.f, TextAnchor::MiddleCenter));
  auto& prompt = canvas.addComponent<ClearDataPrompt>();
  prompt.game = &w.gc;
  prompt.question = card.parentObject();
  Button& keep = button("KeepData", card, kBottomLeft, {kPad, 50.f}, {340.f, kButtonHeight}, kNeutral, "KEEP", 48.f);
  connect(keep, prompt, "KeepData", {}, w.sound);
  Button& clear = button("ClearData", card, kBottomRight, {-kPad, 50.f}, {340.f, kButtonHeight}, kDanger,
                         "CLEAR", 48.f);
  connect(clear, prompt, "ClearData", {}, w.sound);
  prompt.question->setActive(false);
  return prompt;
}

}  // namespace

void buildDebugControls(GameObject& hud, const GameUiWiring& w, GameUiObjects& out) {
  Button& debug = button("ToggleDebugPanel", hud, kTopRight, {-kMargin, -kMargin - kIconButton - kGap},
                         glm::vec2(kSmallButton), kGlass, "\u2699", 50.f);
  connect(debug, w.gc, "ToggleDebugPanel", {}, w.sound);
  ClearDataPrompt& prompt = buildClearDataQuestion(*hud.parentObject(), w);

  constexpr float kRow = 90.f, kRowGap = 12.f, kHead = 54.f;
  GameObject& panel = node("DebugButtonsPanel", hud, kTopRight,
                           {-kMargin - kSmallButton - kGap, -kMargin - kIconButton - kGap},
                           {340.f, kHead + 4.f * (kRow + kRowGap) + 6.f});
  paint(panel, {0.05f, 0.07f, 0.11f, 0.85f});
  TextStyle caption = kCaptionStyle;
  caption.align = TextAnchor::MiddleCenter;
  label("DebugCaption", panel, kTop, {0.f, -10.f}, {300.f, 40.f}, "DEBUG", caption);
  struct Entry {
    const char* operation;
    const char* caption;
    Component* target;
  };
  const Entry entries[4] = {{"AskClearData", "Clear data\u2026", &prompt},
                            {"D_SwitchTargetUI", "Hit picture", &w.mode},
                            {"D_SwitchAimBonus", "Aim bonus", &w.mode},
                            {"D_SwitchTargetBonus", "Target bonus", &w.mode}};
  for (int i = 0; i < 4; ++i) {
    Button& b = button(entries[i].operation, panel, kTop, {0.f, -kHead - static_cast<float>(i) * (kRow + kRowGap)},
                       {310.f, kRow}, kNeutral, entries[i].caption, 32.f);
    connect(b, *entries[i].target, entries[i].operation, {}, w.sound);
  }
  panel.setActive(false);
  w.gc.DebugButtonsPanel = &panel;
  out.DebugButtonsPanel = &panel;
}

}  // namespace nock
