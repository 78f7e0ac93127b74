// The menu's main panel: the bar along the top with the player's profile, coins, settings and quit; the
// four mode buttons with the shop, the best results, rating and sharing under them; and the level panel
// that takes the mode buttons' place when the story is chosen.
#include <string>

#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "menus/Main_Menu.h"
#include "menus/MenuController.h"
#include "menus/SocialMedia_Sharing.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/FlagChooser.h"
#include "scenes/GameUiIcons.h"
#include "scenes/GameUiKit.h"
#include "scenes/MenuUiParts.h"

namespace nock {

using namespace gameui;

namespace {

constexpr float kBarHeight = 120.f;
constexpr float kIconButton = 120.f;

TextStyle style(float size, TextAnchor align = TextAnchor::MiddleCenter, glm::vec4 color = kWhite) {
  TextStyle st;
  st.size = size;
  st.align = align;
  st.color = color;
  return st;
}

// A caption over a value on a dark plate: the best results and the coins.
Text& valuePlate(const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                 const char* caption) {
  GameObject& plate = node(std::string(name) + "Plate", parent, anchor, offset, size);
  paint(plate, kPlate);
  TextStyle cap = kCaptionStyle;
  cap.align = TextAnchor::MiddleCenter;
  label("Caption", plate, kTop, {0.f, -10.f}, {size.x - 20.f, 36.f}, caption, cap);
  return label(name, plate, kBottom, {0.f, 10.f}, {size.x - 20.f, 64.f}, "0", style(50.f, TextAnchor::MiddleCenter, kGold));
}

// Two heads and shoulders side by side: two players on one device.
void drawPlayersIcon(GameObject& into) {
  const float s = into.rectTransform()->size().y;
  for (int side = -1; side <= 1; side += 2) {
    const glm::vec4 colour = side < 0 ? kBlue : kOrange;
    GameObject& head = node(side < 0 ? "HeadLeft" : "HeadRight", into, kCentre, {side * s * 0.24f, s * 0.16f},
                            glm::vec2(s * 0.30f));
    disc(head, colour);
    GameObject& body = node(side < 0 ? "BodyLeft" : "BodyRight", into, kCentre, {side * s * 0.24f, -s * 0.22f},
                            {s * 0.42f, s * 0.34f});
    paint(body, colour, s * 0.16f);
  }
}

// A clock face with its hands at ten to two: against the clock.
void drawClockIcon(GameObject& into) {
  const float s = into.rectTransform()->size().y;
  GameObject& rim = node("Rim", into, kCentre, {0.f, 0.f}, glm::vec2(s * 0.86f));
  disc(rim, kWhite);
  GameObject& face = fill("Dial", rim, s * 0.06f);
  disc(face, {0.13f, 0.16f, 0.22f, 1.f});
  struct Hand {
    const char* name;
    float length, width, turn;
  };
  for (const Hand& h : {Hand{"Minute", 0.34f, 0.07f, -60.f}, Hand{"Hour", 0.24f, 0.08f, 60.f}}) {
    // Each hand turns about the dial's centre: a pivot at its foot.
    GameObject& hand = GameObject::createUi(h.name);
    hand.transform().setParent(&face.transform(), false);
    hand.rectTransform()->place(kCentre, kCentre, {0.5f, 0.f}, {0.f, 0.f}, {s * h.width, s * h.length});
    hand.transform().setLocalEulerAngles({0.f, 0.f, h.turn});
    paint(hand, kGold, s * h.width * 0.5f);
  }
  GameObject& hub = node("Hub", face, kCentre, {0.f, 0.f}, glm::vec2(s * 0.12f));
  disc(hub, kGold);
}

// An arrow in flight towards a small target: how far can you go.
void drawDistanceIcon(GameObject& into) {
  const float s = into.rectTransform()->size().y;
  drawTargetRings(node("Target", into, kCentre, {s * 0.30f, 0.f}, glm::vec2(s * 0.46f)));
  write(node("Arrow", into, kCentre, {-s * 0.22f, 0.f}, {s * 0.7f, s * 0.6f}), "\u27F6", style(s * 0.58f));
}

// One of the four big mode buttons: a picture above its name and a line about it.
Button& modeButton(const char* operation, GameObject& parent, float x, const ButtonLook& look, const char* title,
                   const char* line, const MenuUiWiring& w, void (*icon)(GameObject&)) {
  Button& b = button(operation, parent, kCentre, {x, -20.f}, {350.f, 320.f}, look);
  GameObject& face = faceOf(b);
  icon(node("Icon", face, kTop, {0.f, -26.f}, {150.f, 150.f}));
  label("Title", face, kBottom, {0.f, 74.f}, {330.f, 64.f}, title, style(42.f));
  TextStyle small = style(28.f, TextAnchor::MiddleCenter, {1.f, 1.f, 1.f, 0.85f});
  small.bold = false;
  label("Line", face, kBottom, {0.f, 30.f}, {330.f, 44.f}, line, small);
  connect(b, w.menu, operation, {}, w.sound);
  return b;
}

}  // namespace

void buildMenuTopBar(GameObject& mainPanel, const MenuUiWiring& w) {
  // The player: flag, caption and name, all one button that opens the profile.
  Button& chip = button("Profile", mainPanel, kTopLeft, {kMargin, -kMargin}, {540.f, kBarHeight}, kGlass);
  connect(chip, w.profile, "Profile", {}, w.sound);
  GameObject& face = faceOf(chip);
  GameObject& flagFrame = node("PlayerFlagFrame", face, kLeft, {20.f, 0.f}, {111.f, 76.f});
  paint(flagFrame, kWhite, 6.f);
  GameObject& flag = fill("PlayerFlag", flagFrame, 4.f);
  w.flags.addPicture(flag);
  TextStyle cap = kCaptionStyle;
  label("ProfileCaption", face, kTopLeft, {154.f, -12.f}, {360.f, 34.f}, "PLAYER  \u270E", cap);
  w.profile.Nameinput = &label("Nameinput", face, kBottomLeft, {154.f, 10.f}, {366.f, 62.f}, "",
                               style(44.f, TextAnchor::MiddleLeft));

  Button& quit = button("Quit", mainPanel, kTopRight, {-kMargin, -kMargin}, glm::vec2(kIconButton), kGlass,
                        "\u2715", 60.f);
  connect(quit, w.profile, "Quit", {}, w.sound);
  Button& settings = button("switchSettings", mainPanel, kTopRight, {-kMargin - kIconButton - kGap, -kMargin},
                            glm::vec2(kIconButton), kGlass, "\u2699", 70.f);
  connect(settings, w.menu, "switchSettings", {}, w.sound);

  // The coin balance beside them.
  GameObject& coins = node("CoinsPlate", mainPanel, kTopRight, {-kMargin - 2.f * (kIconButton + kGap), -kMargin},
                           {300.f, kBarHeight});
  paint(coins, kPlate);
  drawCoin(node("Coin", coins, kLeft, {20.f, 0.f}, {78.f, 78.f}));
  w.profile.Total_Coins = &label("Total_Coins", coins, kRight, {-20.f, 0.f}, {180.f, 80.f}, "0",
                                 style(52.f, TextAnchor::MiddleRight, kGold));
}

void buildModePanel(GameObject& mainPanel, const MenuUiWiring& w, MenuSceneParts& out) {
  GameObject& panel = fill("mainmanu", mainPanel);
  w.menu.mainmanu = &panel;

  TextStyle title = style(150.f, TextAnchor::MiddleCenter, kGold);
  title.outline = 5.f;
  label("GameTitle", panel, kTop, {0.f, -160.f}, {900.f, 170.f}, "NOCK", title);

  modeButton("Story_Mode_Btn", panel, -585.f, kPrimary, "STORY", "23 levels to clear", w, drawTargetRings);
  modeButton("Time_Mode_Btn", panel, -195.f, kSecondary, "TIME ATTACK", "Hits refill the clock", w, drawClockIcon);
  modeButton("Distance_Mode_Btn", panel, 195.f, kAward, "DISTANCE", "Each ring adds metres", w,
             drawDistanceIcon);
  modeButton("iVS1Mode", panel, 585.f, kDanger, "2 PLAYERS", "Share one device", w, drawPlayersIcon);

  // Along the bottom: the shop on the left, the best results in the middle, rating and sharing on the right.
  Button& shop = button("Shop", panel, kBottomLeft, {kMargin, kMargin}, {280.f, kBarHeight}, kAward);
  drawCoin(node("Coin", faceOf(shop), kLeft, {22.f, 0.f}, {70.f, 70.f}));
  label("Caption", faceOf(shop), kRight, {-26.f, 0.f}, {170.f, 80.f}, "SHOP", style(48.f));
  out.shopButton = &shop;

  w.profile.Player_Best_Score = &valuePlate("Player_Best_Score", panel, kBottom, {-160.f, kMargin},
                                            {300.f, kBarHeight}, "BEST SCORE");
  w.profile.Player_Best_Distance = &valuePlate("Player_Best_Distance", panel, kBottom, {160.f, kMargin},
                                               {300.f, kBarHeight}, "BEST DISTANCE");

  Button& share = button("ShareOnAllAppsInstalled", panel, kBottomRight, {-kMargin, kMargin},
                         glm::vec2(kIconButton), kNeutral, "\u2197", 64.f);
  connect(share, w.sharing, "ShareOnAllAppsInstalled", {}, w.sound);
  Button& rate = button("rate", panel, kBottomRight, {-kMargin - kIconButton - kGap, kMargin},
                        glm::vec2(kIconButton), kNeutral, "\u2605", 64.f);
  connect(rate, w.profile, "rate", {}, w.sound);
}

void buildLevelPanel(GameObject& mainPanel, const MenuUiWiring& w, MenuSceneParts& out) {
  GameObject& panel = fill("level_Penal", mainPanel);
  // The story launch shows this panel over the mode buttons and leaves them be: it covers them, and takes
  // the presses that miss its own buttons.
  paint(panel, {0.03f, 0.05f, 0.09f, 0.86f}, 0.f, true);
  w.menu.level_Penal = &panel;
  TextStyle title = style(76.f);
  title.outline = 4.f;
  label("LevelTitle", panel, kTop, {0.f, -170.f}, {1000.f, 100.f}, "CHOOSE A LEVEL", title);

  // Eight to a row, three rows; each button leaves its top-right corner for a lock.
  constexpr int kColumns = 8;
  constexpr glm::vec2 kCell{170.f, 150.f};
  constexpr float kSpacing = 24.f;
  const glm::vec2 gridSize{kColumns * kCell.x + (kColumns - 1) * kSpacing, 3 * kCell.y + 2 * kSpacing};
  GameObject& grid = node("LevelGrid", panel, kCentre, {0.f, -30.f}, gridSize);
  for (int i = 0; i < kMenuLevelCount; ++i) {
    const int level = i + 1;
    const glm::vec2 at{static_cast<float>(i % kColumns) * (kCell.x + kSpacing),
                       -static_cast<float>(i / kColumns) * (kCell.y + kSpacing)};
    Button& b = button("Select_Level(" + std::to_string(level) + ")", grid, kTopLeft, at, kCell, kSecondary,
                       std::to_string(level), 68.f);
    connect(b, w.menu, "Select_Level", Arg{level}, w.sound);
    out.levelButtons[static_cast<size_t>(i)] = &b;
  }

  Button& back = button("LevelBack", panel, kBottomLeft, {kMargin, kMargin}, {280.f, kBarHeight}, kNeutral,
                        "\u25C0  BACK", 48.f);
  connect(back, w.menu, "LevelBack", {}, w.sound);
  panel.setActive(false);
}

}  // namespace nock
