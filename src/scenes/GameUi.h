#pragma once
// The in-game interface that every mode's scene shares: the HUD, the pop-ups over the range, and the help,
// pause, end and rating panels, on one canvas laid out for landscape screens from 4:3 to 19.5:9.
//
// buildGameUi creates the canvas (1920 x 1080 reference, scaled half by width and half by height, placed
// before the main camera so that an element's world position projects to where it is drawn), fills in the
// interface fields of the game controller, the shooter and the sound controller, binds each control to its
// operation (the mode's by name on the mode's component), and returns every widget that a mode controller
// holds, for the mode's scene to hand to its controller. What only one mode shows (the story's level plate
// and end cards, the time bar, the lives) the mode's scene adds to `GameUI` and the canvas itself.
//
// What every game scene gets:
// - `GameUI`, the HUD: score and best score (the best shows the stored record from the first frame), the
//   player's name, the two lamp rows, the sector card, the small target picture with `hitPointUI`, the
//   view, pause and debug buttons, `DebugButtonsPanel` (hidden), and the after-shot hints `Stop_Play_Image`
//   and `HandImage` (hidden). The game controller hides it until play starts.
// - The pop-ups, children of the canvas centred on its pivot, at scale 0 until the rules pulse them.
// - `PanelStart` with `Play_Button` and the "don't show again" check box; `PanelPause` with resume,
//   restart, menu and the sensitivity, music and effects sliders; `PanelComplete` (restart, menu, and for
//   the endless modes `FinalScoreValue` and `My_Final_Best_Score`) and `RatePanel` (rate, later). All
//   panels start hidden; the rules show them.
//
// Controls are named after the operation they call (`TogglePause`, `Restart`, `LoadMenu`, ...), value
// controls after the field that holds them; every button also plays the click sound when a sound
// controller is given. Two controls share a name only where their panels never show together, except the
// pause panel's resume button, which is found before the HUD's pause button of the same name.
#include <array>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "scenes/DeviceHelpText.h"

namespace nock {

class Camera;
class Canvas;
class Component;
class ControllerArcade;
class GameController;
class GameObject;
class Image;
class Shooter;
class Slider;
class SoundController;
class Text;
class Toggle;

// What a mode's interface says: the help panel's three steps, and what its end panel shows.
struct GameUiContent {
  // Each in the words of the device in use: the pointer's, the keyboard's, the gamepad's.
  std::array<DeviceWords, 3> helpSteps;
  // Under the sector card: what a full card is worth in this mode.
  std::string sectorHint = "Hit all five colours: +5 arrows";
  // The endless modes end on `PanelComplete` with their result and record; the others only offer another go.
  bool completeShowsScores = false;
  std::string completeTitle = "WELL PLAYED";
  std::string completeScoreCaption = "SCORE";
  // The best score the HUD shows before the mode first writes it: the shared stored score record.
  bool hudShowsStoredBestScore = true;
  // The story's end cards: `Panel_Success` with the way on (`NEXT`) and `Panel_Fail`.
  bool levelEndCards = false;
};

struct GameUiObjects {
  Canvas* canvas = nullptr;
  GameObject* root = nullptr;  // the canvas object, "canvasRect"
  GameObject* GameUI = nullptr;
  GameObject* DebugButtonsPanel = nullptr;
  GameObject* targetPicture = nullptr;  // parent of hitPointUI
  GameObject* hitPointUI = nullptr;
  GameObject* Stop_Play_Image = nullptr;
  GameObject* HandImage = nullptr;
  GameObject* PanelStart = nullptr;
  GameObject* Play_Button = nullptr;
  Toggle* noShowAgain = nullptr;
  GameObject* PanelPause = nullptr;
  GameObject* PanelComplete = nullptr;
  GameObject* RatePanel = nullptr;
  Slider* sensivitySlider = nullptr;
  Slider* musicVolumeSlider = nullptr;
  Slider* soundVolumeSlider = nullptr;

  // The widgets a mode controller holds.
  Text* scoreTxt = nullptr;
  Text* bestScoreTxt = nullptr;
  Text* pop_t_targetScore = nullptr;
  Text* pop_t_comboScore = nullptr;
  Text* pop_t_arrow = nullptr;
  Text* pop_t_aim = nullptr;
  Text* pop_t_big_target = nullptr;
  std::vector<Image*> aimLamps;
  std::vector<Image*> targetLamps;
  std::vector<Image*> sectorSprites;
  std::vector<glm::vec4> colors;  // the pop-up colours by band, gold first
  Text* FinalScoreValue = nullptr;       // on PanelComplete, for the endless modes
  Text* My_Final_Best_Score = nullptr;   // likewise

  // The story's own parts.
  std::array<GameObject*, 3> Wind_Img{};
  GameObject* Panel_Success = nullptr;  // with levelEndCards
  GameObject* Panel_Fail = nullptr;     // likewise
};

// sound may be null (no click sounds and no volume sliders bound then; the sliders are still there).
// mainCamera is the camera the canvas stands before: the scene's main camera. `mode` is the mode's
// controller: the help panel's play button and check box call its `StartPlay` and `ToggleNoShowAgain`.
GameUiObjects buildGameUi(GameController& gc, Component& mode, Shooter& shooter, SoundController* sound,
                          Camera& mainCamera, const GameUiContent& content);

// A row of wind images under the HUD's top centre, named `field[i]`, of rising strength, all hidden; the
// rules show them. Returns them in order.
std::vector<GameObject*> buildWindImages(GameObject& gameUi, const std::string& field, int count, float top);

// The story mode's interface: the shared one, the level plate (required score and arrows), three wind
// images, and the level's end cards `Panel_Success` (`Good_Job_Text`, `FinalScoreValue`, restart, menu,
// `NEXT`) and `Panel_Fail`, with every widget handed to the story controller.
GameUiObjects buildArcadeUi(GameController& gc, ControllerArcade& mode, Shooter& shooter, SoundController* sound,
                            Camera& mainCamera);

}  // namespace nock
