#include "scenes/TimeAttackUi.h"

#include <string_view>

#include "engine/game_object.h"
#include "modes/ControllerTimeAttack.h"
#include "platform/ui/image.h"
#include "scenes/GameUiKit.h"

namespace nock {

using namespace gameui;

namespace {

// Narrow enough to pass between the score plate and the buttons on a 4:3 screen, the narrowest there is.
constexpr float kTimePlateWidth = 680.f;
constexpr float kTimePlateHeight = 100.f;
constexpr float kTrackX = 150.f;  // right of the caption

GameObject* findIn(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (GameObject* found = findIn(root.child(i), name)) return found;
  return nullptr;
}

void hide(GameObject& root, std::string_view name) {
  if (GameObject* o = findIn(root, name)) o->setActive(false);
}

void setHeight(GameObject& root, std::string_view name, float height) {
  GameObject* o = findIn(root, name);
  if (RectTransform* r = o ? o->rectTransform() : nullptr) r->sizeDelta.y = height;
}

// This mode keeps no sector card and no hit-point marker, and grants no bonus to switch: their groups and
// debug buttons go, and the plates around what is left close up (both keep their outer corner in place).
void dropUnusedParts(GameObject& hud) {
  hide(hud, "SectorCaption");
  hide(hud, "SectorHint");
  for (int band = 0; band < 5; ++band) hide(hud, "Slot" + std::to_string(band));
  setHeight(hud, "BonusPanel", 148.f);
  hide(hud, "TargetCard");
  hide(hud, "D_SwitchTargetUI");
  hide(hud, "D_SwitchAimBonus");
  hide(hud, "D_SwitchTargetBonus");
  setHeight(hud, "DebugButtonsPanel", 54.f + 102.f + 6.f);
}

// The time bar, top centre: the top of the view in both views is just over the target, where the eye is
// while aiming. It drains from the right.
Image& buildTimeBar(GameObject& hud) {
  GameObject& plate = node("TimePanel", hud, kTop, {0.f, -kMargin}, {kTimePlateWidth, kTimePlateHeight});
  paint(plate, kPlate);
  TextStyle caption = kCaptionStyle;
  caption.size = 34.f;
  label("TimeCaption", plate, kLeft, {28.f, 0.f}, {kTrackX - 40.f, 50.f}, "TIME", caption);
  GameObject& track = node("TimeTrack", plate, kLeft, {kTrackX, 0.f}, {kTimePlateWidth - kTrackX - 28.f, 44.f});
  paint(track, {0.f, 0.f, 0.f, 0.45f}, 22.f);
  GameObject& bar = fill("timeProgress", track, 5.f);
  Image& fillImage = paint(bar, kOrange, 17.f);
  fillImage.fillMethod = FillMethod::Horizontal;
  fillImage.fillAmount = 1.f;  // the game begins with a full bar
  return fillImage;
}

}  // namespace

GameUiObjects buildTimeAttackUi(GameController& gc, ControllerTimeAttack& mode, Shooter& shooter,
                                SoundController* sound, Camera& mainCamera) {
  GameUiContent content;
  content.helpSteps = {DeviceWords{"Press anywhere and hold to draw the bow. Drag to aim, let go to shoot.",
                                   "Hold space to draw the bow. Aim with the arrow keys or WASD, let go of space to "
                                   "shoot.",
                                   "Hold a trigger to draw the bow. Aim with the left stick or the d-pad, let go to "
                                   "shoot."},
                       DeviceWords{"The time bar drains all the while. Every hit fills it up again: the better the "
                                   "ring, the more time you win."},
                       DeviceWords{"Hits in a row pay more and more: each adds the sum of the rings of the run. A "
                                   "miss starts the sum again."}};
  content.completeShowsScores = true;
  content.completeTitle = "TIME'S UP";
  // The mode writes the record itself from the first frame on.
  content.hudShowsStoredBestScore = false;
  GameUiObjects out = buildGameUi(gc, mode, shooter, sound, mainCamera, content);

  dropUnusedParts(*out.GameUI);
  mode.timeProgress = &buildTimeBar(*out.GameUI);
  const auto wind = buildWindImages(*out.GameUI, "WindImg", 8, -kMargin - kTimePlateHeight - kGap);
  for (size_t i = 0; i < mode.WindImg.size(); ++i) mode.WindImg[i] = wind[i];

  mode.PanelStart = out.PanelStart;
  mode.Play_Button = out.Play_Button;
  mode.FinalScoreValue = out.FinalScoreValue;
  mode.My_Final_Best_Score = out.My_Final_Best_Score;
  mode.scoreTxt = out.scoreTxt;
  mode.bestScoreTxt = out.bestScoreTxt;
  mode.pop_t_targetScore = out.pop_t_targetScore;
  mode.pop_t_comboScore = out.pop_t_comboScore;
  mode.pop_t_aim = out.pop_t_aim;
  mode.pop_t_big_target = out.pop_t_big_target;
  mode.aimLamps = out.aimLamps;
  mode.targetLamps = out.targetLamps;
  mode.colors = out.colors;
  return out;
}

}  // namespace nock
