// Renders the story mode's interface over the real range to PNG files, for a person to look at: the HUD at
// the start of play, the HUD in the middle of a level (lamps lit, a pop-up, the wind, the hit marker, the
// after-shot hints), and every panel. Run it under xvfb-run, once per window size:
//
//   nock_gameui_shots <output folder> <width> <height> [level]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "modes/ControllerArcade.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/app_services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/ArcadeScene.h"
#include "shooting/Shooter.h"

using namespace nock;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <output folder> <width> <height> [level]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const int level = argc > 4 ? std::atoi(argv[4]) : 1;
  const std::string tag = std::to_string(width) + "x" + std::to_string(height) + "_L" + std::to_string(level);

  // Saved data goes to a scratch folder, never the player's.
  ServiceSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "nock-gameui-shots";
  settings.headless = false;
  settings.adsEnabled = false;
  // The debug panel is in the pictures too.
  settings.debug = true;
  AppServices::configure(settings);
  AppServices::dataFolder().create();

  Engine engine;
  std::string error;
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.resizable = false;
  auto window = Window::open(options, error);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  Input input(window.get());
  engine.addSystem(&input);
  UiSystem ui(input, NOCK_UI_FONT_DIR);
  engine.addSystem(&ui);
  PhysicsSystem physics(engine);
  AudioSystem audio(engine, true, {});
  RenderSystem render(window.get());
  render.setUiDrawList(&ui.drawList());
  engine.addSystem(&render);

  PlayerPrefs::setInt("Levels", level);
  PlayerPrefs::setString("PlayerName", "Robin");
  // The story scene builds the interface over the range; every part is reached through the fields it fills.
  ArcadeSceneParts parts;
  engine.registerScene("1_Arcade", [&] { parts = buildArcadeSceneParts(); });
  engine.loadSceneNow("1_Arcade");
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
  };
  auto shoot = [&](const char* what) {
    const std::string path = out + "/" + tag + "_" + what + ".png";
    if (!render.screenshot(path)) std::fprintf(stderr, "failed: %s\n", path.c_str());
    else std::printf("%s\n", path.c_str());
  };

  frames(10);
  shoot("help");  // the help panel before its play button shows
  frames(400);
  shoot("help_play");
  parts.mode->StartPlay();
  frames(30);
  shoot("hud");

  // The middle of a level, as the rules would leave it after a few hits.
  ControllerArcade& m = *parts.mode;
  m.scoreTxt->setText("37");
  m.bestScoreTxt->setText("52");
  m.arrowsCountTxt->setText("4");
  for (int i = 0; i < 3; ++i) m.aimLamps[static_cast<size_t>(i)]->color = {0, 1, 0, 1};
  m.targetLamps[0]->color = {0, 1, 0, 1};
  for (int b : {1, 3, 4}) m.sectorSprites[static_cast<size_t>(b)]->color.a = 1.f;
  GameController& gc = *parts.game;
  m.Wind_Img[1]->setActive(true);
  m.hitPointUI->setActive(true);
  m.hitPointUI->rectTransform()->anchoredPosition = {12.f, 18.f};
  parts.shooter->HandImage->setActive(true);
  parts.shooter->Stop_Play_Image->setActive(true);
  m.pop_t_targetScore->setText("+9");
  m.pop_t_targetScore->transform().setLocalScale(glm::vec3(1.f));
  m.pop_t_targetScore->gameObject().rectTransform()->anchoredPosition = {-60.f, 160.f};
  m.pop_t_arrow->setText("+5");
  m.pop_t_arrow->transform().setLocalScale(glm::vec3(1.f));
  m.pop_t_arrow->gameObject().rectTransform()->anchoredPosition = {160.f, 40.f};
  frames(2);
  shoot("hud_busy");
  gc.DebugButtonsPanel->setActive(true);
  frames(2);
  shoot("hud_debug");
  gc.DebugButtonsPanel->setActive(false);
  m.pop_t_targetScore->transform().setLocalScale(glm::vec3(0.f));
  m.pop_t_arrow->transform().setLocalScale(glm::vec3(0.f));

  struct Shot {
    GameObject* panel;
    const char* name;
  };
  m.FinalScoreValue->setText("64");
  gc.Good_Job_Text->setText("Good Job Robin");
  const Shot panels[] = {{gc.PanelPause, "pause"}, {gc.Panel_Success, "success"}, {gc.Panel_Fail, "fail"},
                         {gc.PanelComplete, "complete"}, {gc.RatePanel, "rate"}};
  for (const Shot& s : panels) {
    s.panel->setActive(true);
    frames(60);  // the end cards slide in
    shoot(s.name);
    s.panel->setActive(false);
  }
  return 0;
}
