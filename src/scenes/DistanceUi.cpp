/*
 * Builds the distance mode's interface on top of the shared one: buildGameUi makes the common HUD
 * and cards, the parts this mode does not use are hidden, and its own plates, wind signs, record
 * and cheer are added. The small builders write the labels they make straight into the fields of
 * the mode or the game controller, while the shared widgets are handed to the mode at the end. The
 * shared interface has to come first, because the plates hang from its HUD and the record and
 * cheer find their cards through its widgets.
 */
#include "scenes/DistanceUi.h"

#include <string>
#include <string_view>

#include <glm/common.hpp>

#include "engine/game_object.h"
#include "flow/GameController.h"
#include "modes/ControllerDistance.h"
#include "platform/ui/text.h"
#include "scenes/DistanceTrack.h"
#include "scenes/GameUiIcons.h"
#include "scenes/GameUiKit.h"
#include "shooting/Transformer.h"

namespace nock {

using namespace gameui;

namespace {

// Other parts are laid out from these two: the track takes the width less 48, and the player's
// name is moved to 12 units below the height.
constexpr float kDistanceWidth = 600.f, kDistanceHeight = 220.f;
// The wind signs and the pop-up are placed from this size, so they follow when the plate changes.
constexpr float kLivesWidth = 300.f, kLivesHeight = 140.f;
// The ruler starts 44 units into the track, so it ends at 532, inside the track's 552.
constexpr float kRulerLength = 488.f;
constexpr glm::vec4 kHeart{0.95f, 0.26f, 0.30f, 1.f};

TextStyle value(float size, glm::vec4 color, TextAnchor align = TextAnchor::MiddleLeft) {
  TextStyle st;
  st.size = size;
  st.color = color;
  st.align = align;
  st.outline = 3.f;
  return st;
}

TextStyle centredCaption() {
  TextStyle st = kCaptionStyle;
  st.align = TextAnchor::MiddleCenter;
  return st;
}

// Searches depth first and returns the first match, testing a child before what hangs below it.
// The root's own name is not tested, and null means that nothing matched.
GameObject* findBelow(GameObject& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    GameObject& c = root.child(i);
    if (c.name() == name) return &c;
    if (GameObject* deeper = findBelow(c, name)) return deeper;
  }
  return nullptr;
}

// A name that is not found is passed over, so the HUD need not contain it.
void hide(GameObject& root, std::string_view name) {
  if (GameObject* o = findBelow(root, name)) o->setActive(false);
}

// With the pivot in the middle, anchoredPosition gives the object's centre and scaling works
// outwards from there.
void centrePivot(GameObject& o) { o.rectTransform()->pivot = {0.5f, 0.5f}; }

// The ruler under the distance: the target at its near end, the archer walking along it.
DistanceTrack& buildTrack(GameObject& plate, ControllerDistance& mode) {
  // Starts 140 units down the plate, below the divider and the two values, which end at 122 and
  // 130.
  GameObject& track = node("DistanceTrack", plate, kTopLeft, {24.f, -140.f}, {kDistanceWidth - 48.f, 60.f});
  drawTargetRings(node("TrackTarget", track, kTopLeft, {0.f, 0.f}, {30.f, 30.f}));
  GameObject& ruler = node("Ruler", track, kTopLeft, {44.f, -12.f}, {kRulerLength, 6.f});
  paint(ruler, {1.f, 1.f, 1.f, 0.35f}, 3.f);
  auto& gauge = track.addComponent<DistanceTrack>();
  gauge.mode = &mode;
  // Has to equal the width of the ruler the marker hangs from, or the archer would not line up
  // with the ticks.
  gauge.length = kRulerLength;
  TextStyle markStyle = kCaptionStyle;
  markStyle.size = 22.f;
  markStyle.align = TextAnchor::MiddleCenter;
  for (size_t i = 0; i < gauge.marks.size(); ++i) {
    // The ticks fall at 166, 288, 410 and 532. Each is moved left by half its own width, 1.5 for
    // the tick and 30 for the label, to centre it there. The labels start empty and get their
    // numbers from the gauge, which knows the reach.
    const float x = 44.f + kRulerLength * static_cast<float>(i + 1) / 4.f;
    paint(node("Tick" + std::to_string(i), track, kTopLeft, {x - 1.5f, -6.f}, {3.f, 18.f}), {1.f, 1.f, 1.f, 0.5f}, 0.f);
    Text& mark = label("Mark" + std::to_string(i), track, kTopLeft, {x - 30.f, -28.f}, {60.f, 28.f}, "", markStyle);
    gauge.marks[i] = &mark;
  }
  // A child of the ruler, not of the track, so that x = 0 is the ruler's left end, where the
  // distance is zero.
  GameObject& archer = node("Archer", ruler, kLeft, {0.f, 0.f}, {28.f, 28.f});
  centrePivot(archer);
  disc(archer, {0.f, 0.f, 0.f, 0.8f});
  disc(fill("Pin", archer, 4.f), kGold);
  gauge.marker = archer.rectTransform();
  gauge.marker->anchoredPosition = {0.f, 0.f};
  return gauge;
}

// Top left, where the other modes keep their score: how far, and the record.
GameObject& buildDistancePlate(GameObject& hud, ControllerDistance& mode, DistanceUiObjects& out) {
  GameObject& plate = node("DistancePanel", hud, kTopLeft, {kMargin, -kMargin}, {kDistanceWidth, kDistanceHeight});
  paint(plate, kPlate);
  label("DistanceCaption", plate, kTopLeft, {24.f, -14.f}, {280.f, 34.f}, "DISTANCE", kCaptionStyle);
  mode.distanceTxt = &label("distanceTxt", plate, kTopLeft, {24.f, -46.f}, {300.f, 84.f}, "0.0 M", value(64.f, kWhite));
  paint(node("Divider", plate, kTopLeft, {342.f, -22.f}, {3.f, 100.f}), {1.f, 1.f, 1.f, 0.16f}, 0.f);
  label("BestCaption", plate, kTopLeft, {364.f, -14.f}, {210.f, 34.f}, "BEST", kCaptionStyle);
  mode.bestDistanceTxt = &label("bestDistanceTxt", plate, kTopLeft, {364.f, -46.f}, {212.f, 84.f}, "-",
                                value(40.f, kGold));
  out.track = &buildTrack(plate, mode);
  return plate;
}

// Top centre: the lives left, and the pop-up that counts the lives a bull's-eye wins.
GameObject& buildLivesPlate(GameObject& hud, ControllerDistance& mode) {
  GameObject& plate = node("LivesPanel", hud, kTop, {0.f, -kMargin}, {kLivesWidth, kLivesHeight});
  paint(plate, kPlate);
  label("LivesCaption", plate, kTop, {0.f, -12.f}, {260.f, 34.f}, "LIVES", centredCaption());
  label("Heart", plate, kTop, {-62.f, -44.f}, {90.f, 84.f}, "\u2665", value(64.f, kHeart, TextAnchor::MiddleCenter));
  mode.My_Lifes_Text = &label("My_Lifes_Text", plate, kTop, {48.f, -44.f}, {150.f, 84.f}, "0",
                              value(64.f, kWhite, TextAnchor::MiddleCenter));

  // Stands beside the plate: its centre is 240 units right of the middle and it is 150 wide, so it
  // begins at 165, 15 clear of the plate's edge at 150. The y is the middle of the plate's height,
  // which holds because the pivot is centred below.
  GameObject& pop = node("pop_delta_hearts", hud, kTop, {kLivesWidth / 2.f + 90.f, -kMargin - kLivesHeight / 2.f},
                         {150.f, 100.f});
  centrePivot(pop);
  label("DeltaText", pop, kCentre, {0.f, 0.f}, {150.f, 100.f}, "", value(72.f, kHeart, TextAnchor::MiddleCenter));
  pop.addComponent<Transformer>();
  // At zero scale the pop-up is active but takes up no room on screen until something scales it
  // up.
  pop.transform().setLocalScale(glm::vec3(0.f));
  mode.pop_delta_hearts = &pop;
  return plate;
}

// The wind signs under the lives, one per distance band. Each covers the ones before it (they are drawn in
// this order, on solid plates no narrower than the last), so a sign the bands leave up stays out of sight.
std::vector<GameObject*> buildWindSigns(GameObject& hud) {
  constexpr int kSigns = 9;
  const glm::vec4 calm{0.55f, 0.95f, 0.50f, 1.f}, strong{1.f, 0.40f, 0.32f, 1.f};
  // Filled with nulls up front because the signs are stored by index but not built in index order.
  std::vector<GameObject*> signs(kSigns, nullptr);
  const float top = -kMargin - kLivesHeight - kGap;
  auto sign = [&](int index, std::string_view gust, glm::vec4 colour, float width) {
    GameObject& s = node("WindImgs[" + std::to_string(index) + "]", hud, kTop, {0.f, top}, {width, 70.f});
    paint(s, kCard);
    label("WindCaption", s, kLeft, {22.f, 0.f}, {90.f, 40.f}, "WIND", kCaptionStyle);
    label("Gust", s, kRight, {-20.f, 0.f}, {width - 124.f, 60.f}, gust, value(38.f, colour, TextAnchor::MiddleRight));
    s.setActive(false);
    signs[static_cast<size_t>(index)] = &s;
  };
  // The calm sign has the highest index but is built first, so that all the gust signs are drawn
  // over it.
  sign(8, "CALM", calm, 260.f);
  for (int i = 0; i < 8; ++i) {
    // Runs from 0 to 1 over the eight signs: the colour goes from calm to gold in the first half
    // and from gold to strong in the second. Sign 3 (k = 0.43) is still 86% of the way to gold,
    // sign 4 (k = 0.57) is 14% past it.
    const float k = static_cast<float>(i) / 7.f;
    const glm::vec4 colour = k < 0.5f ? glm::mix(calm, kGold, 2.f * k) : glm::mix(kGold, strong, 2.f * k - 1.f);
    std::string gust = "\u2691 ";
    // Sign i carries i + 1 chevrons, from one to eight, and its plate widens by 18 units a step,
    // from 260 to 386, to make room for them.
    for (int c = 0; c <= i; ++c) gust += "\u203A";
    sign(i, gust, colour, 260.f + 18.f * static_cast<float>(i));
  }
  return signs;
}

// What the story's HUD shows and this mode has not: the score, the sector card, the last-hit picture.
void trimSharedHud(GameObject& hud, GameController& gc) {
  hide(hud, "ScorePanel");
  hide(hud, "TargetCard");
  for (int band = 0; band < 5; ++band) hide(hud, "Slot" + std::to_string(band));
  hide(hud, "SectorCaption");
  hide(hud, "SectorHint");
  // The lamp rows alone: the plate shrinks to them (its rows hang from its top edge).
  if (GameObject* bonus = findBelow(hud, "BonusPanel")) bonus->rectTransform()->sizeDelta.y = 150.f;
  if (gc.Player_Name) gc.Player_Name->gameObject().rectTransform()->anchoredPosition.y = -kMargin - kDistanceHeight - 12.f;
}

// On the help card, between the check box and the play button: the record this run holds.
void buildHelpRecord(GameUiObjects& ui, ControllerDistance& mode) {
  // The card is reached through the play button. Without a button or a parent the record is left
  // out and mode.currentdistancetext is not set here.
  GameObject* card = ui.Play_Button ? ui.Play_Button->parentObject() : nullptr;
  if (!card) return;
  // Just left of the play button (360 wide, 60 in from the card's edge), clear of the check box.
  GameObject& box = node("HelpRecord", *card, kBottomRight, {-440.f, 50.f}, {170.f, 130.f});
  label("RecordCaption", box, kTop, {0.f, 0.f}, {170.f, 40.f}, "BEST (M)", centredCaption());
  mode.currentdistancetext =
      &label("currentdistancetext", box, kBottom, {0.f, 0.f}, {170.f, 84.f}, "0", value(44.f, kGold, TextAnchor::MiddleCenter));
}

// Hangs the cheer on the card that holds the final score; without that label gc.Good_Job_Text is
// left as it was.
void addCheer(GameUiObjects& ui, GameController& gc) {
  if (!ui.FinalScoreValue) return;
  GameObject* card = ui.FinalScoreValue->gameObject().parentObject();
  TextStyle cheer = value(38.f, kGold, TextAnchor::MiddleCenter);
  gc.Good_Job_Text = &label("Good_Job_Text", *card, kTop, {0.f, -64.f}, {760.f, 50.f}, "Good Job", cheer);
}

}  // namespace

DistanceUiObjects buildDistanceUi(GameController& gc, ControllerDistance& mode, Shooter& shooter,
                                  SoundController* sound, Camera& mainCamera) {
  GameUiContent content;
  // One entry for each help step, with words for the pointer, the keyboard and the gamepad in that
  // order. The last step gives the pointer's words alone, and DeviceHelpText falls back to them
  // for the other devices.
  content.helpSteps = {DeviceWords{"Press anywhere and hold to draw the bow. Drag to aim, let go to shoot.",
                                   "Hold space to draw the bow. Aim with the arrow keys or WASD, let go of space to "
                                   "shoot.",
                                   "Hold a trigger to draw the bow. Aim with the left stick or the d-pad, let go to "
                                   "shoot."},
                       DeviceWords{"Every hit carries you 0.3 m further per ring point. The eye button switches views.",
                                   "Every hit carries you 0.3 m further per ring point. Tab to the eye button and "
                                   "press Enter to switch views.",
                                   "Every hit carries you 0.3 m further per ring point. A shoulder button reaches "
                                   "the eye button, the south button switches views."},
                       DeviceWords{"You have 7 lives. A miss costs one; a 9 wins one back and a 10 wins two. "
                                   "How far can you get?"}};
  content.completeShowsScores = true;
  content.completeTitle = "OUT OF LIVES";
  content.completeScoreCaption = "METRES";
  content.hudShowsStoredBestScore = false;
  DistanceUiObjects out;
  out.shared = buildGameUi(gc, mode, shooter, sound, mainCamera, content);
  GameObject& hud = *out.shared.GameUI;

  // Runs before this mode's plates are added, so the search by name meets only the shared HUD's
  // objects.
  trimSharedHud(hud, gc);
  out.distancePanel = &buildDistancePlate(hud, mode, out);
  out.livesPanel = &buildLivesPlate(hud, mode);
  out.windSigns = buildWindSigns(hud);
  addCheer(out.shared, gc);
  buildHelpRecord(out.shared, mode);

  // The vector's index is the sign's number, with the calm sign at 8, so its order must be kept.
  mode.WindImgs = out.windSigns;
  mode.PanelStart = out.shared.PanelStart;
  mode.Play_Button = out.shared.Play_Button;
  mode.FinalScoreValue = out.shared.FinalScoreValue;
  mode.My_FinalBest_Score_Text = out.shared.My_Final_Best_Score;
  mode.pop_t_targetScore = out.shared.pop_t_targetScore;
  mode.pop_t_aim = out.shared.pop_t_aim;
  mode.pop_t_big_target = out.shared.pop_t_big_target;
  mode.aimLamps = out.shared.aimLamps;
  mode.targetLamps = out.shared.targetLamps;
  mode.colors = out.shared.colors;
  return out;
}

}  // namespace nock
