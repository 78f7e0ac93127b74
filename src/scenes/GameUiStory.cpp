// The story mode's interface: the shared game interface with the level's plate at the top centre (the
// score to reach and the arrows left), three wind images under it, and the level's end cards.
#include "engine/game_object.h"
#include "modes/ControllerArcade.h"
#include "platform/ui/text.h"
#include "scenes/GameUi.h"
#include "scenes/GameUiKit.h"

namespace nock {

using namespace gameui;

namespace {

// Used twice, for the plate itself and for the distance of the wind images below it; changing it
// moves both.
constexpr float kPlateHeight = 140.f;

// Works on a copy of the shared caption style, which is left-aligned, so that the text is centred
// over its column.
TextStyle centredCaption() {
  TextStyle st = kCaptionStyle;
  st.align = TextAnchor::MiddleCenter;
  return st;
}

TextStyle bigValue(glm::vec4 color) {
  TextStyle st;
  st.size = 64.f;
  st.color = color;
  st.outline = 3.f;
  return st;
}

// The level's goal and the arrows left, top centre.
void buildLevelPlate(GameObject& hud, ControllerArcade& mode) {
  // Two columns of 200 are centred 115 either side of the middle, covering -215 to -15 and 15 to
  // 215. They fit the plate's half width of 230 and leave the divider clear.
  GameObject& plate = node("LevelPanel", hud, kTop, {0.f, -kMargin}, {460.f, kPlateHeight});
  paint(plate, kPlate);
  label("TargetCaption", plate, kTop, {-115.f, -14.f}, {200.f, 34.f}, "TARGET", centredCaption());
  // The plate's two value labels go straight into the mode's fields and are not part of the
  // returned objects. They read "0" until something writes to them.
  mode.Required_Score_Text = &label("Required_Score_Text", plate, kTop, {-115.f, -46.f}, {200.f, 80.f}, "0",
                                    bigValue(kOrange));
  // The radius of 0 is given explicitly, since paint would otherwise round this 3 unit line with
  // the plate radius.
  paint(node("Divider", plate, kTop, {0.f, -20.f}, {3.f, 100.f}), {1.f, 1.f, 1.f, 0.16f}, 0.f);
  label("ArrowsCaption", plate, kTop, {115.f, -14.f}, {200.f, 34.f}, "ARROWS", centredCaption());
  mode.arrowsCountTxt = &label("arrowsCountTxt", plate, kTop, {115.f, -46.f}, {200.f, 80.f}, "0", bigValue(kWhite));
}

}  // namespace

GameUiObjects buildArcadeUi(GameController& gc, ControllerArcade& mode, Shooter& shooter, SoundController* sound,
                            Camera& mainCamera) {
  GameUiContent content;
  // The first two steps carry a wording for each kind of input. The third gives a single one, as
  // its sentence names no key or button.
  content.helpSteps = {DeviceWords{"Press anywhere and hold to draw the bow. Drag to aim, let go to shoot.",
                                   "Hold space to draw the bow. Aim with the arrow keys or WASD, let go of space to "
                                   "shoot.",
                                   "Hold a trigger to draw the bow. Aim with the left stick or the d-pad, let go to "
                                   "shoot."},
                       DeviceWords{"First person: hold longer for more power. Third person: pull back like a slingshot. "
                                   "The eye button switches views.",
                                   "First person: hold longer for more power. Third person: pull back like a "
                                   "slingshot. Tab to the eye button and press Enter to switch views.",
                                   "First person: hold longer for more power. Third person: pull back like a "
                                   "slingshot. A shoulder button reaches the eye button, the south button switches "
                                   "views."},
                       DeviceWords{"Reach the target score before your arrows run out. Hit all five ring colours "
                                   "without a miss: +5 arrows."}};
  // Has to be set before buildGameUi is called, because the content is handed over there.
  content.levelEndCards = true;
  GameUiObjects out = buildGameUi(gc, mode, shooter, sound, mainCamera, content);

  // Needs the GameUI object that buildGameUi returned; the pointer is dereferenced without a
  // check, so this cannot move above that call.
  buildLevelPlate(*out.GameUI, mode);
  // The offset is -28 - 140 - 20 = -188: the screen margin, the plate's height and one gap,
  // measured down from the top.
  const auto wind = buildWindImages(*out.GameUI, "Wind_Img", 3, -kMargin - kPlateHeight - kGap);
  // The mode and the returned objects refer to the same three images, in the same order.
  for (size_t i = 0; i < 3; ++i) out.Wind_Img[i] = mode.Wind_Img[i] = wind[i];

  // The mode gets its own references to widgets the shared interface has already built; nothing is
  // created here. A further shared widget that the mode needs must be copied in this block, after
  // buildGameUi has returned.
  mode.PanelStart = out.PanelStart;
  mode.Play_Button = out.Play_Button;
  mode.FinalScoreValue = out.FinalScoreValue;
  mode.scoreTxt = out.scoreTxt;
  mode.bestScoreTxt = out.bestScoreTxt;
  mode.pop_t_targetScore = out.pop_t_targetScore;
  mode.pop_t_comboScore = out.pop_t_comboScore;
  mode.pop_t_arrow = out.pop_t_arrow;
  mode.pop_t_aim = out.pop_t_aim;
  mode.pop_t_big_target = out.pop_t_big_target;
  mode.hitPointUI = out.hitPointUI;
  mode.aimLamps = out.aimLamps;
  mode.targetLamps = out.targetLamps;
  mode.sectorSprites = out.sectorSprites;
  mode.colors = out.colors;
  return out;
}

}  // namespace nock
