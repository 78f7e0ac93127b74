// The panels over the HUD that every mode shares: the help before play, the pause panel with the settings,
// the end panel of the endless modes and the rating prompt. Each is a card on a dimmed backdrop, with its
// buttons along the card's bottom edge and the main way on (play, resume, next, try again) on the right, in
// green.
#include <string>

#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "platform/services/app_services.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/GameUiIcons.h"
#include "scenes/GameUiKit.h"
#include "scenes/GameUiParts.h"

namespace nock {

using namespace gameui;

namespace {

// One step of the help: a round picture and its sentence.
GameObject& helpStep(GameObject& card, int index, const DeviceWords& words) {
  // Steps are 150 apart, measured down from the card's top: -116, -266 and -416 for indexes 0 to
  // 2.
  const float top = -116.f - static_cast<float>(index) * 150.f;
  GameObject& icon = node("Step" + std::to_string(index + 1), card, kTopLeft, {kPad, top}, {108.f, 108.f});
  disc(icon, {0.20f, 0.25f, 0.34f, 1.f});
  // The text begins at 60 + 140 = 200 and is 920 wide, so it ends at 1120, one kPad short of the
  // start panel's 1180. A change to that card's width has to be matched here.
  Text& text = label("Text", card, kTopLeft, {kPad + 140.f, top + 10.f}, {920.f, 128.f}, words.pointer,
                     paragraph(34.f));
  // The label starts with the pointer wording; this component holds the label together with the
  // full set of wordings for the step.
  auto& device = text.gameObject().addComponent<DeviceHelpText>();
  device.label = &text;
  device.words = words;
  // Returns the disc, not the text, so the caller can draw the step's picture on it.
  return icon;
}

}  // namespace

// Expects the card that panel() returned. Given the root instead, it would switch off the root's
// own parent; a card without a parent must not be passed, as the pointer is dereferenced
// unchecked.
GameObject& hiddenPanel(GameObject& card) {
  GameObject& root = *card.parentObject();
  root.setActive(false);
  return root;
}

Text& resultBlock(GameObject& card, std::string name, std::string_view caption, glm::vec2 offset,
                  const TextStyle& value, float valueHeight) {
  TextStyle cap = kCaptionStyle;
  cap.align = TextAnchor::MiddleCenter;
  // The caption's name is built before the name is moved into the value label below; swapping the
  // two calls would build it from a moved-from string.
  label(name + "Caption", card, kTop, offset, {360.f, 36.f}, caption, cap);
  return label(std::move(name), card, kTop, offset + glm::vec2(0.f, -28.f), {500.f, valueHeight}, "0", value);
}

// Wrapping also brings the wider line spacing that write() applies.
TextStyle paragraph(float size, TextAnchor align) {
  TextStyle st;
  st.size = size;
  st.bold = false;
  st.align = align;
  st.outline = 0.f;
  st.wrap = true;
  return st;
}

Button& restartButton(GameObject& card, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, const ButtonLook& look,
                      std::string_view caption, float captionSize, const GameUiWiring& w) {
  // The object is named "Restart" on whichever panel it stands, so a search by that name has to
  // start from the panel's root.
  Button& b = button("Restart", card, anchor, offset, size, look, caption, captionSize);
  connect(b, w.gc, "Restart", {}, w.sound);
  return b;
}

Button& menuButton(GameObject& card, glm::vec2 offset, const GameUiWiring& w) {
  // The anchor is fixed at the card's bottom left, so the offset counts right and up from that
  // corner.
  Button& b = button("LoadMenu", card, kBottomLeft, offset, {kSquare, kButtonHeight}, kNeutral, "\u2302", kIconSize);
  connect(b, w.gc, "LoadMenu", {}, w.sound);
  return b;
}

GameObject& endCard(GameObject& canvas, const char* name, std::string_view title, const ButtonLook& accent,
                    std::string_view message, std::string_view restartCaption, const GameUiWiring& w,
                    Text** messageLabel) {
  // Returns the root and not the card, so a caller who wants to change the words needs the label
  // through messageLabel.
  GameObject& card = panel(name, canvas, {880.f, 540.f}, title, accent);
  Text& said =
      label("Message", card, kTop, {0.f, -110.f}, {740.f, 160.f}, message, paragraph(38.f, TextAnchor::MiddleCenter));
  // A null pointer means the caller keeps the given message and does not need the label.
  if (messageLabel) *messageLabel = &said;
  menuButton(card, {kPad, 50.f}, w);
  restartButton(card, kBottomRight, {-kPad, 50.f}, {440.f, kButtonHeight}, kPrimary, restartCaption, 48.f, w);
  return hiddenPanel(card);
}

void buildStartPanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out) {
  GameObject& card = panel("PanelStart", canvas, {1180.f, 760.f}, "HOW TO PLAY", kSecondary);
  // Entries 0, 1 and 2 are read without a check, so the content must supply three steps.
  const auto& steps = w.content.helpSteps;
  // The inset of 10 leaves the hand an 88 unit square inside the 108 unit disc. The eye below is
  // drawn on the disc itself.
  drawHandIcon(fill("Hand", helpStep(card, 0, steps[0]), 10.f));
  drawEyeIcon(helpStep(card, 1, steps[1]));
  drawTargetRings(node("Rings", helpStep(card, 2, steps[2]), kCentre, {0.f, 0.f}, {80.f, 80.f}));

  // The help only shows while the player has not asked to skip it, so the box starts unticked.
  Toggle& skip = checkBox("ToggleNoShowAgain", card, kBottomLeft, {kPad, 70.f}, {480.f, 90.f}, "Don't show again",
                          false);
  // Bound after the box has its starting state, so building the panel does not call the mode. The
  // row is 90 high at 70 from the bottom and PLAY is 130 high at 50, so both are centred at 115.
  connect(skip, w.mode, "ToggleNoShowAgain", w.sound);
  Button& play = button("Play_Button", card, kBottomRight, {-kPad, 50.f}, {360.f, kButtonHeight}, kPrimary,
                        "\u25B6  PLAY", 56.f);
  connect(play, w.mode, "StartPlay", {}, w.sound);

  GameObject& root = hiddenPanel(card);
  out.PanelStart = &root;
  // Play_Button holds the button's game object, whereas noShowAgain holds the Toggle component.
  out.Play_Button = &play.gameObject();
  out.noShowAgain = &skip;
}

void buildPausePanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out) {
  GameObject& card = panel("PanelPause", canvas, {920.f, 680.f}, "PAUSED", kSecondary);
  struct Row {
    const char* name;
    const char* caption;
    float lo, hi, value;
    glm::vec4 colour;
  };
  // With no saved data loaded the three settings start at 1, which lies within each slider's
  // range.
  const float volume = IO::data ? IO::data->music_volume : 1.f;
  const float effects = IO::data ? IO::data->sound_volume : 1.f;
  const float sensitivity = IO::data ? IO::data->sensivity : 1.f;
  // The order is fixed: the code after the loop picks sliders by index, 0 for sensitivity, 1 for
  // music and 2 for effects. Reordering the rows means changing those indexes too.
  const Row rows[3] = {{"sensivitySlider", "SENSITIVITY", 0.5f, 2.f, sensitivity, kOrange},
                       {"musicVolumeSlider", "MUSIC", 0.f, 1.f, volume, kBlue},
                       {"soundVolumeSlider", "EFFECTS", 0.f, 1.f, effects, kGreen}};
  Slider* sliders[3] = {};
  TextStyle caption;
  caption.size = 34.f;
  caption.align = TextAnchor::MiddleLeft;
  caption.outline = 0.f;
  for (int i = 0; i < 3; ++i) {
    // Rows start at -110, -214 and -318. The last one ends 408 below the card's top, above the
    // buttons, which begin 680 - 50 - 130 = 500 down.
    const float top = -110.f - static_cast<float>(i) * 104.f;
    // The caption spans 60 to 320 and the slider starts at 920 - 60 - 500 = 360, so 40 units
    // separate them.
    label(std::string(rows[i].name) + "Caption", card, kTopLeft, {kPad, top}, {260.f, 90.f}, rows[i].caption, caption);
    sliders[i] = &slider(rows[i].name, card, kTopRight, {-kPad, top}, {500.f, 90.f}, rows[i].lo, rows[i].hi,
                         rows[i].value, rows[i].colour);
  }
  connect(*sliders[0], w.gc, "UpdateSensivitySlider");
  // Without a sound controller the two volume sliders are still built and returned, but nothing is
  // bound to them. Sensitivity goes to the game controller and does not depend on sound.
  if (w.sound) {
    connect(*sliders[1], *w.sound, "SetMusicVolume");
    connect(*sliders[2], *w.sound, "SetSoundVolume");
    w.sound->musicVolumeSlider = sliders[1];
    w.sound->soundVolumeSlider = sliders[2];
  }
  w.gc.sensivitySlider = sliders[0];
  out.sensivitySlider = sliders[0];
  out.musicVolumeSlider = sliders[1];
  out.soundVolumeSlider = sliders[2];

  menuButton(card, {kPad, 50.f}, w);
  restartButton(card, kBottomLeft, {kPad + kSquare + 24.f, 50.f}, {kSquare, kButtonHeight}, kSecondary, "\u21BB",
                kIconSize, w);
  Button& resume = button("TogglePause", card, kBottomRight, {-kPad, 50.f}, {380.f, kButtonHeight}, kPrimary,
                          "\u25B6  RESUME", 52.f);
  connect(resume, w.gc, "TogglePause", {}, w.sound);

  GameObject& root = hiddenPanel(card);
  // The controller and the returned objects share the same root, so either can show or hide the
  // panel.
  w.gc.PanelPause = &root;
  out.PanelPause = &root;
}

void buildCompletePanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out) {
  const GameUiContent& c = w.content;
  // Two layouts share one result field. Without scores the card is a plain message,
  // FinalScoreValue and My_Final_Best_Score are left as they were, and the function ends here.
  if (!c.completeShowsScores) {
    out.PanelComplete = w.gc.PanelComplete = &endCard(canvas, "PanelComplete", c.completeTitle, kAward,
        "Your best results are saved. Play again, or head back to the menu.", "\u21BB  PLAY AGAIN", w);
    return;
  }
  // The result of the game, and the record beside it.
  GameObject& card = panel("PanelComplete", canvas, {900.f, 620.f}, c.completeTitle, kAward);
  TextStyle big;
  big.size = 112.f;
  big.outline = 3.f;
  // Copied from the result's style, so the outline of 3 carries over and just the size and colour
  // differ.
  TextStyle best = big;
  best.size = 80.f;
  best.color = kGold;
  // The blocks are centred 200 left and right of the middle. Their captions are 360 wide, which
  // leaves 40 units between them.
  out.FinalScoreValue = &resultBlock(card, "FinalScoreValue", c.completeScoreCaption, {-200.f, -120.f}, big);
  out.My_Final_Best_Score = &resultBlock(card, "My_Final_Best_Score", "BEST", {200.f, -120.f}, best);
  menuButton(card, {kPad, 50.f}, w);
  restartButton(card, kBottomRight, {-kPad, 50.f}, {440.f, kButtonHeight}, kPrimary, "\u21BB  PLAY AGAIN", 48.f, w);
  GameObject& root = hiddenPanel(card);
  out.PanelComplete = w.gc.PanelComplete = &root;
}

void buildRatePanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out) {
  GameObject& card = panel("RatePanel", canvas, {840.f, 540.f}, "ENJOYING NOCK?", kAward);
  TextStyle stars;
  stars.size = 84.f;
  stars.color = kGold;
  stars.outline = 0.f;
  label("Stars", card, kTop, {0.f, -96.f}, {600.f, 110.f}, "\u2605\u2605\u2605\u2605\u2605", stars);
  // Starts where the stars' box ends: 96 + 110 = 206 below the card's top.
  label("Message", card, kTop, {0.f, -206.f}, {700.f, 110.f},
        "A rating on the store helps other archers find the range.", paragraph(36.f, TextAnchor::MiddleCenter));
  Button& later = button("RateLaterBtn", card, kBottomLeft, {kPad, 50.f}, {280.f, kButtonHeight}, kNeutral, "LATER",
                         44.f);
  connect(later, w.gc, "RateLaterBtn", {}, w.sound);
  Button& rate = button("RateGameBtn", card, kBottomRight, {-kPad, 50.f}, {360.f, kButtonHeight}, kPrimary,
                        "RATE  \u2605", 48.f);
  // The store identifier is fetched while the panel is built and bound as the operation's
  // argument, so a press passes on that value instead of asking for it again.
  connect(rate, w.gc, "RateGameBtn", Arg{AppServices::storeIdentifier()}, w.sound);
  GameObject& root = hiddenPanel(card);
  w.gc.RatePanel = &root;
  out.RatePanel = &root;
}

}  // namespace nock
