// Renders every panel of the menu over its backdrop to PNG files, for a person to look at. Run it under
// xvfb-run, once per window size:
//
//   nock_menu_shots <output folder> <width> <height> <tag>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "menus/Main_Menu.h"
#include "menus/MenuController.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/app_services.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scene_loader.h"
#include "platform/ui/ui_system.h"
#include "scenes/MenuCameraDrift.h"
#include "scenes/MenuScene.h"

using namespace nock;

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <output folder> <width> <height> <tag>\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const std::string tag = argv[4];

  // Saved data goes to a scratch folder, never the player's.
  ServiceSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "nock-menu-shots";
  settings.headless = false;
  AppServices::configure(settings);
  AppServices::dataFolder().create();
  PlayerPrefs::deleteAll();
  PlayerPrefs::setString("PlayerName", "Robin");
  PlayerPrefs::setInt("Flag", 1);
  PlayerPrefs::setInt("TotalCoins", 20000);
  PlayerPrefs::setInt("BestScore", 184);
  PlayerPrefs::setFloat("BestDistance", 42.9f);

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

  MenuSceneParts parts;
  engine.registerScene(0, "Menu", [&] { parts = buildMenuSceneParts(); });
  engine.registerScene(1, "1_Arcade", [] { GameObject::create("Story"); });
  engine.loadSceneNow("Menu");
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
  };
  auto shoot = [&](const char* what) {
    frames(2);
    const std::string path = out + "/menu_" + what + "_" + tag + ".png";
    if (!render.screenshot(path)) std::fprintf(stderr, "failed: %s\n", path.c_str());
    else std::printf("%s\n", path.c_str());
  };
  // A few seconds into the backdrop camera's sway.
  frames(2);
  if (auto* drift = parts.backdropCamera->getComponent<MenuCameraDrift>()) {
    drift->setEnabled(false);
    drift->place(6.0);
  }
  shoot("main");
  parts.menu->switchSettings();
  shoot("settings");
  parts.menu->switchSettings();
  parts.menu->StoryMode();
  shoot("levels");
  parts.menu->LevelBack();
  parts.profile->Profile();
  shoot("profile");
  parts.profile->dropdown->show();
  shoot("profile_flags");
  parts.profile->dropdown->hide();
  parts.profile->Save();
  parts.profile->Quit();
  shoot("quit");
  parts.profile->NO();
  parts.menu->Loading_Screen->setActive(true);
  shoot("loading");
  parts.menu->Loading_Screen->setActive(false);
  parts.loader->LoadScene("1_Arcade");
  frames(12);
  shoot("loader");
  return 0;
}
