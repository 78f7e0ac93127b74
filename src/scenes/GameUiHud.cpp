// The HUD: everything shown over the range while a game is played. The groups hug the screen's corners and
// the top edge, leaving the middle of the view (the target, the bow, the aiming mark) clear; the top centre
// is the mode's own (the story's level plate, the time bar, the lives), with the wind under it:
//
//   score and best, player's name |         the mode's plate, wind       |           view, pause, debug
//   ...                                                          debug buttons (only with --debug)
//   lamps and sector card         |        after-shot hints          |      target picture (last hit)
#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/services/app_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/GameUiBestScore.h"
#include "scenes/GameUiIcons.h"
#include "scenes/GameUiKit.h"
#include "scenes/GameUiParts.h"
#include "shooting/Shooter.h"
#include "shooting/Transformer.h"

namespace nock {

using namespace gameui;

namespace {

constexpr float kIconButton = 116.f;
constexpr float kItemsX = 216.f;  // where the lamps and the sector card start, right of their captions

TextStyle centredCaption() {
  TextStyle st = kCaptionStyle;
  st.align = TextAnchor::MiddleCenter;
  return st;
}

TextStyle value(float size, glm::vec4 color, TextAnchor align) {
  TextStyle st;
  st.size = size;
  st.color = color;
  st.align = align;
  st.outline = 3.f;
  return st;
}

void divider(GameObject& parent, glm::vec2 anchor, glm::vec2 offset, float height) {
  paint(node("Divider", parent, anchor, offset, {3.f, height}), {1.f, 1.f, 1.f, 0.16f}, 0.f);
}

// Score and best score, top left, with the player's name under them.
void buildScoreGroup(GameObject& hud, const GameUiWiring& w, GameUiObjects& out) {
  GameObject& plate = node("ScorePanel", hud, kTopLeft, {kMargin, -kMargin}, {430.f, 160.f});
  paint(plate, kPlate);
  label("ScoreCaption", plate, kTopLeft, {24.f, -14.f}, {200.f, 34.f}, "SCORE", kCaptionStyle);
  out.scoreTxt = &label("scoreTxt", plate, kTopLeft, {24.f, -46.f}, {200.f, 100.f}, "0",
                           value(84.f, kWhite, TextAnchor::MiddleLeft));
  divider(plate, kTopLeft, {236.f, -22.f}, 116.f);
  label("BestCaption", plate, kTopLeft, {258.f, -14.f}, {150.f, 34.f}, "BEST", kCaptionStyle);
  Text& best = label("bestScoreTxt", plate, kTopLeft, {258.f, -46.f}, {150.f, 100.f}, "0",
                     value(56.f, kGold, TextAnchor::MiddleLeft));
  if (w.content.hudShowsStoredBestScore) best.gameObject().addComponent<GameUiBestScore>();
  out.bestScoreTxt = &best;

  w.gc.Player_Name = &label("Player_Name", hud, kTopLeft, {kMargin + 8.f, -kMargin - 160.f - 12.f}, {430.f, 44.f},
                            "", value(30.f, kWhite, TextAnchor::MiddleLeft));
}

// View and pause buttons, top right.
void buildButtonGroup(GameObject& hud, const GameUiWiring& w) {
  Button& pause = button("TogglePause", hud, kTopRight, {-kMargin, -kMargin}, glm::vec2(kIconButton), kGlass);
  drawPauseIcon(faceOf(pause));
  connect(pause, w.gc, "TogglePause", {}, w.sound);
  Button& view = button("SwitchViewMode", hud, kTopRight, {-kMargin - kIconButton - kGap, -kMargin},
                        glm::vec2(kIconButton), kGlass);
  drawEyeIcon(faceOf(view));
  connect(view, w.gc, "SwitchViewMode", {}, w.sound);
}

// One lamp row: its caption and its lamps, all unlit.
void lampRow(GameObject& plate, const char* caption, const char* field, int count, float top,
             std::vector<Image*>& lamps) {
  label(std::string(field) + "Caption", plate, kTopLeft, {24.f, top}, {180.f, 56.f}, caption, kCaptionStyle);
  lamps.clear();
  for (int i = 0; i < count; ++i) {
    GameObject& lamp = node(std::string(field) + "[" + std::to_string(i) + "]", plate, kTopLeft,
                            {kItemsX + 4.f + static_cast<float>(i) * 60.f, top - 8.f}, {40.f, 40.f});
    lamps.push_back(&disc(lamp, kLampOff));
    // A glint keeps the lamp reading as a lamp whether lit or not.
    disc(node("Glint", lamp, kTopLeft, {8.f, -7.f}, {12.f, 9.f}), {1.f, 1.f, 1.f, 0.35f});
  }
}

// The bonus progress, bottom left: the two lamp rows and the sector card.
void buildBonusGroup(GameObject& hud, const GameUiWiring& w, GameUiObjects& out) {
  GameObject& plate = node("BonusPanel", hud, kBottomLeft, {kMargin, kMargin}, {kItemsX + 5.f * 68.f + 20.f, 276.f});
  paint(plate, kPlate);
  lampRow(plate, "STREAK", "aimLamps", 5, -16.f, out.aimLamps);
  lampRow(plate, "BULL'S-EYE", "targetLamps", 3, -80.f, out.targetLamps);

  label("SectorCaption", plate, kTopLeft, {24.f, -146.f}, {180.f, 68.f}, "RINGS", kCaptionStyle);
  out.sectorSprites.clear();
  for (int band = 0; band < 5; ++band) {
    GameObject& slot = node("Slot" + std::to_string(band), plate, kTopLeft,
                            {kItemsX + static_cast<float>(band) * 68.f, -146.f}, {64.f, 64.f});
    paint(slot, {1.f, 1.f, 1.f, 0.16f}, 14.f);
    GameObject& sprite = node("sectorSprites[" + std::to_string(band) + "]", slot, kCentre, {0.f, 0.f}, {52.f, 52.f});
    Image& image = paint(sprite, kBandColors[band], 10.f);
    // The rules light a band by its alpha; it starts dimmed like a fresh card.
    image.color.a = 0.5f;
    sprite.addComponent<Transformer>();
    out.sectorSprites.push_back(&image);
  }
  TextStyle hint = kCaptionStyle;
  hint.size = 24.f;
  hint.bold = false;
  label("SectorHint", plate, kBottomLeft, {24.f, 12.f}, {512.f, 34.f}, w.content.sectorHint, hint);
}

// The last hit on a small picture of the face, bottom right.
void buildTargetGroup(GameObject& hud, GameUiObjects& out) {
  GameObject& plate = node("TargetCard", hud, kBottomRight, {-kMargin, kMargin}, {190.f, 196.f});
  paint(plate, kPlate);
  label("TargetCardCaption", plate, kTop, {0.f, -10.f}, {170.f, 34.f}, "LAST HIT", centredCaption());
  // 100 units across: the face's 1 m radius at the rules' 50 canvas units per metre, so a hit's place on
  // the face is the marker's offset from the picture's centre.
  GameObject& picture = node("TargetPicture", plate, kBottom, {0.f, 24.f}, {100.f, 100.f});
  drawTargetRings(picture);
  GameObject& marker = node("hitPointUI", picture, kCentre, {0.f, 0.f}, {20.f, 20.f});
  disc(marker, {0.f, 0.f, 0.f, 0.85f});
  disc(fill("Dot", marker, 4.f), {0.45f, 1.f, 0.30f, 1.f});
  marker.addComponent<Transformer>();
  marker.setActive(false);  // shown by the first hit
  out.targetPicture = &picture;
  out.hitPointUI = &marker;
}

// Shown for a few seconds after each shot: hands off, the arrow is in the air.
void buildShotHints(GameObject& hud, const GameUiWiring& w, GameUiObjects& out) {
  GameObject& hand = node("HandImage", hud, kBottom, {-75.f, kMargin}, {120.f, 120.f});
  disc(hand, kPlate);
  drawHandIcon(node("Hand", hand, kCentre, {0.f, 0.f}, {96.f, 96.f}));
  GameObject& stop = node("Stop_Play_Image", hud, kBottom, {75.f, kMargin}, {120.f, 120.f});
  drawStopSign(stop);
  hand.setActive(false);
  stop.setActive(false);
  w.shooter.HandImage = &hand;
  w.shooter.Stop_Play_Image = &stop;
  out.HandImage = &hand;
  out.Stop_Play_Image = &stop;
}

}  // namespace

std::vector<GameObject*> buildWindImages(GameObject& gameUi, const std::string& field, int count, float top) {
  // One place for every strength; the rules show at most a few of them. The gust grows by a chevron a step
  // and warms from green through gold to red.
  const glm::vec4 calm{0.55f, 0.95f, 0.50f, 1.f}, strong{1.f, 0.45f, 0.35f, 1.f};
  std::vector<GameObject*> images;
  for (int i = 0; i < count; ++i) {
    const float k = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
    const glm::vec4 colour = k < 0.5f ? glm::mix(calm, kGold, 2.f * k) : glm::mix(kGold, strong, 2.f * k - 1.f);
    std::string gust = "\u2691 ";
    for (int c = 0; c <= i; ++c) gust += "\u203A";
    const float width = std::max(240.f, 130.f + 26.f * static_cast<float>(i + 1));
    GameObject& wind = node(field + "[" + std::to_string(i) + "]", gameUi, kTop, {0.f, top}, {width, 70.f});
    paint(wind, kPlate);
    label("WindCaption", wind, kLeft, {22.f, 0.f}, {90.f, 40.f}, "WIND", kCaptionStyle);
    label("Gust", wind, kRight, {-20.f, 0.f}, {width - 120.f, 60.f}, gust,
          value(40.f, colour, TextAnchor::MiddleRight));
    wind.setActive(false);
    images.push_back(&wind);
  }
  return images;
}

void buildHud(GameObject& hud, const GameUiWiring& w, GameUiObjects& out) {
  buildScoreGroup(hud, w, out);
  buildBonusGroup(hud, w, out);
  buildTargetGroup(hud, out);
  buildShotHints(hud, w, out);
  buildButtonGroup(hud, w);
  // Last, so the debug panel draws over the rest of the HUD.
  if (AppServices::settings().debug) buildDebugControls(hud, w, out);
}

}  // namespace nock
