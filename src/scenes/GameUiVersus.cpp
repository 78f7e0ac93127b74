// The two-player interface: the shared game interface, the match plate with both players' cards and the
// turn pill at the top centre, the wind images under it, the hand-over banner, the fade image under the
// interface, and the match panel.
//
//   view pause | [ player 1: name, score, arrows ]  VS  [ Player2: name, score, arrows ] | view, pause
//              |                  ( name's Turn )                                       |
//              |                       wind                                             |
#include <string>

#include "engine/game_object.h"
#include "flow/GameController.h"
#include "modes/Controller1V1.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/GameUi.h"
#include "scenes/GameUiKit.h"
#include "scenes/GameUiParts.h"
#include "scenes/GameUiVersus.h"
#include "scenes/PanelSlideIn.h"
#include "scenes/VersusTurnCue.h"
#include "shooting/Transformer.h"

namespace nock {

using namespace gameui;
using versusui::kPlayer1Colour;
using versusui::kPlayer2Colour;

namespace {

constexpr glm::vec2 kCardSize{440.f, 150.f};
constexpr float kPlateWidth = 2.f * kCardSize.x + 140.f;
constexpr float kPillHeight = 64.f;

TextStyle styled(float size, glm::vec4 color, TextAnchor align, float outline = 3.f) {
  TextStyle st;
  st.size = size;
  st.color = color;
  st.align = align;
  st.outline = outline;
  return st;
}

// A player's card: the name on top, the score under it on the left, the arrows left on the right.
struct PlayerCard {
  Image* plate = nullptr;
  Text* name = nullptr;
  Text* score = nullptr;
  Text* arrows = nullptr;
};

PlayerCard playerCard(GameObject& matchPlate, int player, glm::vec4 colour, const std::string& name) {
  const std::string tag = "Player" + std::to_string(player);
  const glm::vec2 anchor = player == 1 ? kTopLeft : kTopRight;
  GameObject& card = node(tag + "Card", matchPlate, anchor, {0.f, 0.f}, kCardSize);
  PlayerCard out;
  out.plate = &paint(card, glm::vec4(glm::vec3(colour) * 0.55f, 0.9f));
  // A bright edge in the player's colour along the card's top.
  paint(node("Edge", card, kTop, {0.f, 0.f}, {kCardSize.x - 2.f * kPlateRadius, 8.f}), colour, 4.f);
  // The name over the score on the left, the arrows left on the right.
  out.name = &label(tag + "Name", card, kTopLeft, {24.f, -14.f}, {250.f, 40.f}, name,
                    styled(26.f, kWhite, TextAnchor::MiddleLeft));
  const char* scoreField = player == 1 ? "scoreTxt" : "scoreP2Txt";
  out.score = &label(scoreField, card, kBottomLeft, {24.f, 6.f}, {220.f, 98.f}, "0",
                     styled(80.f, kWhite, TextAnchor::MiddleLeft));
  TextStyle caption = kCaptionStyle;
  caption.color = kWhite;
  caption.align = TextAnchor::MiddleRight;
  label(tag + "ArrowsCaption", card, kTopRight, {-24.f, -16.f}, {140.f, 34.f}, "ARROWS", caption);
  const char* arrowsField = player == 1 ? "arrowsCountTxt" : "arrows2CountTxt";
  out.arrows = &label(arrowsField, card, kBottomRight, {-24.f, 8.f}, {130.f, 84.f}, "8",
                      styled(64.f, kWhite, TextAnchor::MiddleRight));
  return out;
}

// The top centre: both cards, "VS" between them, and the turn pill under them.
void buildMatchPlate(GameObject& hud, Controller1V1& mode, VersusTurnCue& cue) {
  GameObject& plate = node("MatchPanel", hud, kTop, {0.f, -kMargin}, {kPlateWidth, kCardSize.y});
  label("Versus", plate, kCentre, {0.f, 6.f}, {120.f, 80.f}, "VS", styled(56.f, kGold, TextAnchor::MiddleCenter));
  const PlayerCard p1 = playerCard(plate, 1, kPlayer1Colour, Controller1V1::kUnnamedPlayer1);
  const PlayerCard p2 = playerCard(plate, 2, kPlayer2Colour, "Player2");
  mode.scoreTxt = p1.score;
  mode.arrowsCountTxt = p1.arrows;
  mode.scoreP2Txt = p2.score;
  mode.arrows2CountTxt = p2.arrows;
  cue.player1Card = p1.plate;
  cue.player2Card = p2.plate;
  cue.player1Name = p1.name;

  GameObject& pill = node("TurnPill", hud, kTop, {0.f, -kMargin - kCardSize.y - 14.f}, {620.f, kPillHeight});
  cue.turnPill = &paint(pill, kPlayer1Colour, kPillHeight * 0.5f);
  mode.Player_Turn_Text = &label("Player_Turn_Text", pill, kCentre, {0.f, 0.f}, {580.f, kPillHeight - 8.f}, "",
                                 styled(40.f, kWhite, TextAnchor::MiddleCenter, 3.5f));
}

// Over the range, in the middle of the view: the next archer's name while the bow changes hands.
void buildHandOverBanner(GameObject& hud, VersusTurnCue& cue) {
  GameObject& banner = node("HandOverBanner", hud, kCentre, {0.f, 120.f}, {1400.f, 160.f});
  banner.addComponent<Transformer>();
  cue.banner = &write(banner, "", styled(110.f, kWhite, TextAnchor::MiddleCenter, 6.f));
  banner.transform().setLocalScale(glm::vec3(0.f));
}

// A canvas of its own under the interface: the fade darkens the range, never the scores.
void buildFadeImage(Controller1V1& mode, Camera& mainCamera) {
  GameObject& root = GameObject::createUi("FadeCanvas");
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1920.f, 1080.f};
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = -1;
  canvas.worldCamera = &mainCamera;
  root.rectTransform()->pivot = {0.5f, 0.5f};
  Image& fade = paint(fill("fade_img", root), {0.f, 0.f, 0.f, 0.f}, 0.f);
  // Clear or dark, it never keeps a press off the bow.
  fade.raycastTarget = false;
  mode.fade_img = &fade;
}

// The end of the match: the winner (or a draw), a word for them, both scores, a rematch and the menu.
void buildMatchPanel(GameObject& canvas, const GameUiWiring& w, Controller1V1& mode) {
  GameObject& card = panel("Panel_Game_Complete", canvas, {1040.f, 720.f}, "MATCH OVER", kAward);
  mode.Winner_Name_text = &label("Winner_Name_text", card, kTop, {0.f, -96.f}, {960.f, 100.f}, "",
                                 styled(64.f, kGold, TextAnchor::MiddleCenter));
  mode.Good_Job_Text = &label("Good_Job_Text", card, kTop, {0.f, -196.f}, {960.f, 60.f}, "",
                              paragraph(40.f, TextAnchor::MiddleCenter));
  struct Row {
    Text*& caption;
    Text*& value;
    const char* captionName;
    const char* valueName;
    glm::vec4 colour;
  };
  Row rows[2] = {{mode.player1_name_score, mode.Complte_Score_P1, "player1_name_score", "Complte_Score_P1",
                  kPlayer1Colour},
                 {mode.player2_name_score, mode.Complte_Score_P2, "player2_name_score", "Complte_Score_P2",
                  kPlayer2Colour}};
  for (int i = 0; i < 2; ++i) {
    const float top = -286.f - static_cast<float>(i) * 92.f;
    GameObject& well = node("ScoreRow" + std::to_string(i + 1), card, kTop, {0.f, top}, {820.f, 80.f});
    paint(well, kCardInset, 18.f);
    paint(node("Swatch", well, kLeft, {18.f, 0.f}, {16.f, 52.f}), rows[i].colour, 6.f);
    rows[i].caption = &label(rows[i].captionName, well, kLeft, {56.f, 0.f}, {540.f, 64.f}, "",
                             styled(40.f, kWhite, TextAnchor::MiddleLeft, 0.f));
    rows[i].value = &label(rows[i].valueName, well, kRight, {-28.f, 0.f}, {200.f, 70.f}, "0",
                           styled(60.f, rows[i].colour, TextAnchor::MiddleRight));
  }
  menuButton(card, {kPad, 50.f}, w);
  restartButton(card, kBottomRight, {-kPad, 50.f}, {440.f, kButtonHeight}, kPrimary, "\u21BB  REMATCH", 48.f, w);
  GameObject& root = *card.parentObject();
  // The end of the match rises into view, as the other games' end cards do.
  slideInCard(root);
  root.setActive(false);
  mode.Panel_Game_Complete = &root;
}

GameUiContent versusContent() {
  GameUiContent content;
  content.helpSteps = {DeviceWords{"Two archers, one bow: take turns, one arrow each, 8 arrows apiece. Press "
                                   "and hold to draw, drag to aim, let go to shoot.",
                                   "Two archers, one bow: take turns, one arrow each, 8 arrows apiece. Hold space "
                                   "to draw, aim with the arrow keys or WASD, let go to shoot.",
                                   "Two archers, one bow: take turns, one arrow each, 8 arrows apiece. Hold a "
                                   "trigger to draw, aim with the left stick, let go to shoot."},
                       DeviceWords{"First person: hold longer for more power. Third person: pull back like a slingshot. "
                                   "The eye button switches views.",
                                   "First person: hold longer for more power. Third person: pull back like a "
                                   "slingshot. Tab to the eye button and press Enter to switch views.",
                                   "First person: hold longer for more power. Third person: pull back like a "
                                   "slingshot. A shoulder button reaches the eye button, the south button switches "
                                   "views."},
                       DeviceWords{"Runs of hits are shared. Hit all five ring colours without a miss: +5 arrows "
                                   "for the archer who completes them. The higher score wins."}};
  content.sectorHint = "All five colours: +5 arrows to the shooter";
  // A match keeps no record.
  content.hudShowsStoredBestScore = false;
  return content;
}

}  // namespace

void buildVersusUi(GameController& gc, Controller1V1& mode, VersusTurnCue& cue, Shooter& shooter,
                   SoundController* sound, Camera& mainCamera) {
  buildFadeImage(mode, mainCamera);
  const GameUiContent content = versusContent();
  GameUiObjects out = buildGameUi(gc, mode, shooter, sound, mainCamera, content);

  // The match plate takes the place of the single player's score plate and name.
  if (GameObject* scorePlate = out.scoreTxt ? out.scoreTxt->gameObject().parentObject() : nullptr)
    scorePlate->setActive(false);
  if (gc.Player_Name) gc.Player_Name->gameObject().setActive(false);
  gc.Player_Name = nullptr;

  buildMatchPlate(*out.GameUI, mode, cue);
  const auto wind = buildWindImages(*out.GameUI, "Wind_Img", 3, -kMargin - kCardSize.y - 14.f - kPillHeight - kGap);
  mode.Wind_Img.assign(wind.begin(), wind.end());
  buildHandOverBanner(*out.GameUI, cue);
  buildMatchPanel(*out.root, GameUiWiring{gc, mode, shooter, sound, content}, mode);

  mode.PanelStart = out.PanelStart;
  // Offered a little after the help comes up.
  mode.Play_Button = out.Play_Button;
  if (mode.Play_Button) mode.Play_Button->setActive(false);
  mode.pop_t_targetScore = out.pop_t_targetScore;
  mode.pop_t_comboScore = out.pop_t_comboScore;
  mode.pop_t_arrow = out.pop_t_arrow;
  mode.pop_t_aim = out.pop_t_aim;
  mode.pop_t_big_target = out.pop_t_big_target;
  mode.hitPointUI = out.hitPointUI;
  mode.aimLamps = out.aimLamps;
  mode.targetLamps = out.targetLamps;
  mode.sectorSprites = out.sectorSprites;
  cue.player1Colour = kPlayer1Colour;
  cue.player2Colour = kPlayer2Colour;
}

}  // namespace nock
