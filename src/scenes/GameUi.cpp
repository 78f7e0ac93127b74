#include "scenes/GameUi.h"

#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "scenes/GameUiKit.h"
#include "scenes/GameUiParts.h"

namespace nock {

GameUiObjects buildGameUi(GameController& gc, Component& mode, Shooter& shooter, SoundController* sound,
                          Camera& mainCamera, const GameUiContent& content) {
  GameUiObjects out;
  GameObject& root = GameObject::createUi("canvasRect");
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1920.f, 1080.f};
  // Half by width, half by height: a tall 4:3 tablet and a long 19.5:9 phone both keep every group on
  // screen at a readable size.
  canvas.matchWidthOrHeight = 0.5f;
  canvas.worldCamera = &mainCamera;
  root.rectTransform()->pivot = {0.5f, 0.5f};
  out.canvas = &canvas;
  out.root = &root;
  gc.canvasRect = root.rectTransform();

  const GameUiWiring w{gc, mode, shooter, sound, content};
  // Layers in drawing order: the HUD, the pop-ups over it, the panels over both. The HUD's root comes first
  // but is filled last, so the pause panel's resume button is created (and found by name) before the HUD's
  // pause button.
  GameObject& hud = gameui::fill("GameUI", root);
  out.GameUI = &hud;
  gc.GameUI = &hud;
  buildPopups(root, out);
  buildStartPanel(root, w, out);
  buildPausePanel(root, w, out);
  if (content.levelEndCards) buildLevelEndCards(root, w, out);
  buildCompletePanel(root, w, out);
  // The rating prompt may come up over an end card.
  buildRatePanel(root, w, out);
  buildHud(hud, w, out);
  return out;
}

}  // namespace nock
