// The panels over the menu: the settings (sensitivity, volumes, advertising, store links), the profile
// editor (name and flag), the quit dialog and the loading panel of the timed launches. Each is a card on a
// dimmed backdrop with its way out along the card's bottom edge, the main one on the right.
#include <string>

#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "flow/IO.h"
#include "menus/Main_Menu.h"
#include "menus/MenuController.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/FlagChooser.h"
#include "scenes/GameUiIcons.h"
#include "scenes/GameUiKit.h"
#include "scenes/MenuAdsSwitch.h"
#include "scenes/MenuFlags.h"
#include "scenes/MenuUiParts.h"

namespace nock {

using namespace gameui;

namespace {

constexpr float kPad = 60.f;
constexpr float kButtonHeight = 130.f;
// The name field takes as many characters as the game shows of a stored name.
constexpr int kNameLimit = static_cast<int>(PlayerPrefs::kPlayerNameMaxChars);
constexpr glm::vec4 kFieldColor{0.93f, 0.95f, 0.98f, 1.f};
constexpr glm::vec4 kFieldText{0.10f, 0.12f, 0.17f, 1.f};

// Switches the outline off; a caller that wants one, like the loading title, sets it again
// afterwards.
TextStyle plain(float size, TextAnchor align, glm::vec4 color = kWhite) {
  TextStyle st;
  st.size = size;
  st.align = align;
  st.color = color;
  st.outline = 0.f;
  return st;
}

// What gets shown and hidden is the card's parent, not the card, so the dimmed backdrop comes and
// goes with it.
GameObject& rootOf(GameObject& card) { return *card.parentObject(); }

// A light field with dark text: the name and the flag choice.
GameObject& fieldBox(const char* name, GameObject& card, glm::vec2 offset, glm::vec2 size) {
  GameObject& o = node(name, card, kTopLeft, offset, size);
  // The final true makes the box take presses, which the name field and the flag list on it need.
  paint(o, kFieldColor, 18.f, true);
  return o;
}

}  // namespace

// The sliders are built with their starting values first and connected afterwards, so setting
// those values calls nothing. The menu, the sound controller and the ads switch each receive
// pointers to the controls that call them.
void buildSettingsPanel(GameObject& mainPanel, const MenuUiWiring& w) {
  GameObject& card = panel("panelSettings", mainPanel, {1120.f, 780.f}, "SETTINGS", kSecondary);
  struct Row {
    const char* name;
    const char* caption;
    float lo, hi, value;
    glm::vec4 colour;
  };
  // The same saved values the pause panel edits.
  const float sensitivity = IO::data ? IO::data->sensivity : 1.f;
  // With no saved data each value falls back to 1, which lies inside every slider's range below.
  const float music = IO::data ? IO::data->music_volume : 1.f;
  const float effects = IO::data ? IO::data->sound_volume : 1.f;
  // Row order matters: the wiring after the loop takes slider 0 as sensitivity, 1 as music and 2
  // as effects. Sensitivity stops at 0.5, so it cannot be dragged to zero.
  const Row rows[3] = {{"sensivitySlider", "SENSITIVITY", 0.5f, 2.f, sensitivity, kOrange},
                       {"musicVolumeSlider", "MUSIC", 0.f, 1.f, music, kBlue},
                       {"soundVolumeSlider", "EFFECTS", 0.f, 1.f, effects, kGreen}};
  Slider* sliders[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Rows are 96 apart and 90 high, so they start at -100, -196 and -292, and the last ends at
    // -382, just above the check box at -390.
    const float top = -100.f - static_cast<float>(i) * 96.f;
    label(std::string(rows[i].name) + "Caption", card, kTopLeft, {kPad, top}, {300.f, 90.f}, rows[i].caption,
          plain(36.f, TextAnchor::MiddleLeft));
    sliders[i] = &slider(rows[i].name, card, kTopRight, {-kPad, top}, {620.f, 90.f}, rows[i].lo, rows[i].hi,
                         rows[i].value, rows[i].colour);
  }
  w.menu.sensivitySlider = sliders[0];
  connect(*sliders[0], w.menu, "UpdateSensivitySlider");
  // Sound is optional. Without it both volume sliders still appear, but moving them calls nothing.
  if (w.sound) {
    connect(*sliders[1], *w.sound, "SetMusicVolume");
    connect(*sliders[2], *w.sound, "SetSoundVolume");
    w.sound->musicVolumeSlider = sliders[1];
    w.sound->soundVolumeSlider = sliders[2];
  }

  Toggle& ads = checkBox("SetAdsOn", card, kTopLeft, {kPad, -390.f}, {800.f, 90.f}, "Show house advertisements", true);
  connect(ads, w.adsSwitch, "SetAdsOn", w.sound);
  w.adsSwitch.toggle = &ads;

  Button& rateApp = button("RateGame", card, kBottomLeft, {kPad, 50.f}, {300.f, kButtonHeight}, kNeutral,
                           "RATE  \u2605", 44.f);
  connect(rateApp, w.menu, "RateGame", {}, w.sound);
  // The 324 is RATE's width of 300 plus a gap of 24. This button ends at 724, leaving 36 before
  // DONE at 760.
  Button& more = button("more", card, kBottomLeft, {kPad + 324.f, 50.f}, {340.f, kButtonHeight}, kNeutral,
                        "MORE GAMES", 38.f);
  connect(more, w.profile, "more", {}, w.sound);
  Button& done = button("switchSettings", card, kBottomRight, {-kPad, 50.f}, {300.f, kButtonHeight}, kPrimary,
                        "DONE", 50.f);
  // The gear on the top bar calls the same operation, so switchSettings has to serve for both
  // opening and closing.
  connect(done, w.menu, "switchSettings", {}, w.sound);

  w.menu.panelSettings = &rootOf(card);
}

// Save runs on the profile component, so that component gets pointers to the name field and the
// flag list. The flag chooser shares the same list, and its ShowFlag is called when the choice
// changes.
void buildProfilePanel(GameObject& canvas, const MenuUiWiring& w) {
  GameObject& card = panel("Profile_penal", canvas, {1040.f, 700.f}, "PROFILE", kSecondary);
  TextStyle cap = kCaptionStyle;
  label("NameCaption", card, kTopLeft, {kPad, -100.f}, {400.f, 40.f}, "YOUR NAME", cap);
  GameObject& nameBox = fieldBox("Name", card, {kPad, -146.f}, {920.f, 100.f});
  GameObject& typed = fill("Text", nameBox, 24.f);
  Text& typedText = write(typed, "", plain(46.f, TextAnchor::MiddleLeft, kFieldText));
  GameObject& hint = fill("Placeholder", nameBox, 24.f);
  TextStyle hintStyle = plain(46.f, TextAnchor::MiddleLeft, {0.45f, 0.50f, 0.58f, 1.f});
  hintStyle.bold = false;
  Text& hintText = write(hint, "Type your name", hintStyle);
  // The field sits on the pressable box and works through two overlapping texts: the typed one,
  // empty at first, and the hint.
  InputField& field = nameBox.addComponent<InputField>();
  field.textComponent = &typedText;
  field.placeholder = &hintText;
  field.characterLimit = kNameLimit;
  field.caretColor = kFieldText;
  field.caretWidth = 4.f;
  w.profile.Name = &field;

  label("FlagCaption", card, kTopLeft, {kPad, -290.f}, {400.f, 40.f}, "YOUR FLAG", cap);
  GameObject& choice = fieldBox("dropdown", card, {kPad, -336.f}, {700.f, 100.f});
  Text& chosen = write(fill("Label", choice, 24.f), "", plain(44.f, TextAnchor::MiddleLeft, kFieldText));
  label("Arrow", choice, kRight, {-24.f, 0.f}, {60.f, 60.f}, "\u25BC", plain(36.f, TextAnchor::MiddleCenter, kFieldText));
  Dropdown& dropdown = choice.addComponent<Dropdown>();
  dropdown.captionText = &chosen;
  // Options go in kFlagNames order, so a chosen index is also the position in that array.
  for (std::string_view flagName : kFlagNames) dropdown.options.emplace_back(flagName);
  dropdown.itemHeight = 64.f;
  dropdown.itemFontSize = 34.f;
  dropdown.itemTextColor = kFieldText;
  dropdown.onValueChanged.push_back({&w.flags, "ShowFlag", {}});
  w.flags.dropdown = &dropdown;
  w.profile.dropdown = &dropdown;
  GameObject& flagFrame = node("FlagFrame", card, kTopRight, {-kPad, -336.f}, {150.f, 100.f});
  paint(flagFrame, kWhite, 8.f);
  // The chooser also holds the top bar's flag, so this picture is added to it rather than
  // replacing the other.
  w.flags.addPicture(fill("FlagPicture", flagFrame, 5.f));

  Button& save = button("Save", card, kBottomRight, {-kPad, 50.f}, {320.f, kButtonHeight}, kPrimary,
                        "\u2714  SAVE", 52.f);
  connect(save, w.profile, "Save", {}, w.sound);
  GameObject& root = rootOf(card);
  root.setActive(false);
  w.profile.Profile_penal = &root;
}

void buildQuitDialog(GameObject& canvas, const MenuUiWiring& w) {
  GameObject& card = panel("Quit_Penal", canvas, {880.f, 500.f}, "LEAVE NOCK?", kDanger);
  TextStyle message = plain(40.f, TextAnchor::MiddleCenter);
  message.bold = false;
  message.wrap = true;
  label("Message", card, kTop, {0.f, -100.f}, {760.f, 160.f},
        "Your coins, levels and records are kept for your next visit to the range.", message);
  // The object names and operations are NO and Yes, while players read STAY and QUIT. Changing a
  // caption leaves the wiring intact; changing an operation does not.
  Button& stay = button("NO", card, kBottomLeft, {kPad, 50.f}, {330.f, kButtonHeight}, kPrimary, "STAY", 50.f);
  connect(stay, w.profile, "NO", {}, w.sound);
  Button& leave = button("Yes", card, kBottomRight, {-kPad, 50.f}, {330.f, kButtonHeight}, kDanger, "QUIT", 50.f);
  connect(leave, w.profile, "Yes", {}, w.sound);
  GameObject& root = rootOf(card);
  root.setActive(false);
  w.profile.Quit_Penal = &root;
}

// This panel has no card: the filled backdrop is itself the root, so there is no rootOf step.
void buildLoadingPanel(GameObject& canvas, const MenuUiWiring& w) {
  GameObject& root = fill("Loading_Screen", canvas);
  // Opaque enough to say "wait", and it takes every press meanwhile.
  paint(root, {0.03f, 0.05f, 0.08f, 0.92f}, 0.f, true);
  // The group spans from 200 above the centre to 200 below: the rings end at -20, the title runs
  // from -40 to -140, and the tip from there to -200.
  drawTargetRings(node("LoadingTarget", root, kCentre, {0.f, 90.f}, {220.f, 220.f}));
  TextStyle title = plain(72.f, TextAnchor::MiddleCenter);
  title.outline = 3.f;
  label("LoadingText", root, kCentre, {0.f, -90.f}, {900.f, 100.f}, "LOADING", title);
  TextStyle tip = plain(36.f, TextAnchor::MiddleCenter, kCaption);
  tip.bold = false;
  label("LoadingTip", root, kCentre, {0.f, -170.f}, {1200.f, 60.f},
        "Tip: a run of hits across all five ring colours wins extra arrows.", tip);
  // Hidden until it is switched on through the pointer the menu component gets next.
  root.setActive(false);
  w.menu.Loading_Screen = &root;
}

}  // namespace nock
