// Renders every panel of the menu over its backdrop to PNG files, for a person to look at. Each picture is
// taken once the panels that slide in have come to rest. Run it under xvfb-run, once per window size:
//
//   nock_menu_shots <output folder> <width> <height> <tag>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "menu_window.h"
#include "menus/Main_Menu.h"
#include "menus/MenuController.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/scene_loader.h"

using namespace nock;

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <output folder> <width> <height> <tag>\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const std::string tag = argv[4];

  test::MenuWindow w("nock-menu-shots", width, height);
  if (!w.ok()) return 1;
  // A player some way into the game: a name and flag, coins, best results, the first seven levels open.
  PlayerPrefs::setString("PlayerName", "Robin");
  PlayerPrefs::setInt("Flag", 1);
  PlayerPrefs::setInt("TotalCoins", 20000);
  PlayerPrefs::setInt("BestScore", 184);
  PlayerPrefs::setFloat("BestDistance", 42.9f);
  PlayerPrefs::setInt("UnlockStatus", 6);
  if (!w.open()) return 1;

  bool ok = true;
  auto shoot = [&](const char* what) { ok = w.shoot(out + "/menu_" + what + "_" + tag + ".png") && ok; };
  MenuController& menu = *w.parts.menu;
  Main_Menu& profile = *w.parts.profile;
  shoot("main");
  menu.switchSettings();
  shoot("settings");
  menu.switchSettings();
  menu.StoryMode();
  shoot("levels");
  menu.LevelBack();
  profile.Profile();
  shoot("profile");
  profile.dropdown->show();
  shoot("profile_flags");
  profile.dropdown->hide();
  profile.Save();
  profile.Quit();
  shoot("quit");
  profile.NO();
  menu.Loading_Screen->setActive(true);
  shoot("loading");
  menu.Loading_Screen->setActive(false);
  // The loader's screen a moment after the request, its bar part of the way along.
  ok = w.settle() && ok;
  w.parts.loader->LoadScene("1_Arcade");
  w.frames(12);
  ok = w.take(out + "/menu_loader_" + tag + ".png") && ok;
  return ok ? 0 : 1;
}
