#pragma once
// The parts buildArcadeUi assembles, each on its own layer of the canvas: the HUD, the pop-ups and the
// panels. Each part fills in the fields of the components that hold its objects and binds its controls.
#include "scenes/GameUi.h"

namespace nock {

// The components whose fields the interface fills and whose operations its controls call.
struct GameUiWiring {
  GameController& gc;
  ControllerArcade& mode;
  Shooter& shooter;
  SoundController* sound;
};

// Into GameUI: every group of the HUD, the debug panel and the after-shot hints.
void buildHud(GameObject& gameUi, const GameUiWiring& w, GameUiObjects& out);
// Into the canvas: the five pop-up labels, centred on the canvas's pivot.
void buildPopups(GameObject& canvas, const GameUiWiring& w);
// Into the canvas, each a full-screen layer over the HUD.
void buildStartPanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);
void buildPausePanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);
void buildEndPanels(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);
void buildRatePanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);

}  // namespace nock
