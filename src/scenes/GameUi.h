#pragma once
// The story mode's in-game interface: the HUD, the pop-ups over the range, and the help, pause, end and
// rating panels, on one canvas laid out for landscape screens from 4:3 to 19.5:9.
//
// buildArcadeUi creates the canvas (1920 x 1080 reference, scaled half by width and half by height, placed
// before the main camera so that an element's world position projects to where it is drawn), fills in every
// interface field of the game controller, the story-mode controller, the shooter and the sound controller,
// and binds each control to its operation. Call it while building the scene, after those components exist.
//
// What the game expects of the scene, and this interface gives it:
// - `GameUI`, the HUD: score, best score (showing the stored best from the first frame), arrows left,
//   required score, the two lamp rows, the sector card, the small target picture with `hitPointUI`, the wind
//   images (hidden), the view, pause and debug buttons, `DebugButtonsPanel` (hidden), and the after-shot
//   hints `Stop_Play_Image` and `HandImage` (hidden). The game controller hides it until play starts.
// - The pop-ups, children of the canvas centred on its pivot, at scale 0 until the rules pulse them.
// - `PanelStart` with `Play_Button` and the "don't show again" check box; `PanelPause` with resume,
//   restart, menu and the sensitivity, music and effects sliders; `PanelComplete`, `Panel_Success`
//   (`Good_Job_Text`, `FinalScoreValue`, restart, menu, `NEXT`), `Panel_Fail` (restart, menu) and
//   `RatePanel` (rate, later). All panels start hidden; the rules show them.
//
// Controls are named after the operation they call (`TogglePause`, `Restart`, `LoadMenu`, `NEXT`, ...),
// value controls after the field that holds them; every button also plays the click sound when a sound
// controller is given. Two controls share a name only where their panels never show together, except the
// pause panel's resume button, which is found before the HUD's pause button of the same name.
#include <array>

namespace nock {

class Camera;
class Canvas;
class ControllerArcade;
class GameController;
class GameObject;
class Shooter;
class Slider;
class SoundController;
class Toggle;

struct GameUiObjects {
  Canvas* canvas = nullptr;
  GameObject* root = nullptr;  // the canvas object, "canvasRect"
  GameObject* GameUI = nullptr;
  GameObject* DebugButtonsPanel = nullptr;
  GameObject* targetPicture = nullptr;  // parent of hitPointUI
  GameObject* hitPointUI = nullptr;
  std::array<GameObject*, 3> Wind_Img{};
  GameObject* Stop_Play_Image = nullptr;
  GameObject* HandImage = nullptr;
  GameObject* PanelStart = nullptr;
  GameObject* Play_Button = nullptr;
  Toggle* noShowAgain = nullptr;
  GameObject* PanelPause = nullptr;
  GameObject* PanelComplete = nullptr;
  GameObject* Panel_Success = nullptr;
  GameObject* Panel_Fail = nullptr;
  GameObject* RatePanel = nullptr;
  Slider* sensivitySlider = nullptr;
  Slider* musicVolumeSlider = nullptr;
  Slider* soundVolumeSlider = nullptr;
};

// sound may be null (no click sounds and no volume sliders bound then; the sliders are still there).
// mainCamera is the camera the canvas stands before: the scene's main camera.
GameUiObjects buildArcadeUi(GameController& gc, ControllerArcade& mode, Shooter& shooter, SoundController* sound,
                            Camera& mainCamera);

}  // namespace nock
