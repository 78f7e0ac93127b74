// Renders the shop and the level locks in the real menu to PNG files, for a person to look at: the shop's
// two tabs over the menu, a ware bought, the low-balance message, and the menu's level panel with the
// levels after the last one completed still locked. Each picture is taken once the panels that slide in
// have come to rest. Run it under xvfb-run:
//
//   nock_shop_shots <output folder> [width height]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "menu_window.h"
#include "menus/Arrow_Purchase.h"
#include "menus/MenuController.h"
#include "platform/prefs/player_prefs.h"

using namespace nock;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [width height]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const int width = argc > 3 ? std::atoi(argv[2]) : 1920, height = argc > 3 ? std::atoi(argv[3]) : 1080;

  test::MenuWindow w("nock-shop-shots", width, height);
  if (!w.ok()) return 1;
  // The menu's player, new to the shop: no balance yet, so the shop grants the starting coins. The story
  // mode has just reported level 9 done, after level 4 was the best so far: levels 1 to 10 open.
  PlayerPrefs::setString("PlayerName", "Robin");
  PlayerPrefs::setInt("Flag", 1);
  PlayerPrefs::setInt("BestScore", 184);
  PlayerPrefs::setFloat("BestDistance", 42.9f);
  PlayerPrefs::setInt("UnlockStatus", 4);
  PlayerPrefs::setInt("Unlock", 9);
  if (!w.open()) return 1;

  GameObject* shopObject = GameObject::find("Arrow_Purchase");
  Arrow_Purchase* shop = shopObject ? shopObject->getComponent<Arrow_Purchase>() : nullptr;
  if (!shop) {
    std::fprintf(stderr, "the menu has no shop\n");
    return 1;
  }
  bool ok = true;
  auto shoot = [&](const char* what) { ok = w.shoot(out + "/" + what + ".png") && ok; };
  shop->Shop();
  shoot("shop_arrows");
  shop->ArrowBuy8000();
  shoot("shop_bought");
  shop->ArrowBuy14000();
  shoot("shop_low_balance");
  // The message goes after its two seconds; the bows tab is shown without it.
  for (int i = 0; i < test::MenuWindow::kMaxSettleFrames && shop->insuficient_Balance->activeSelf(); ++i) w.frames(1);
  if (shop->insuficient_Balance->activeSelf()) {
    std::fprintf(stderr, "the low-balance message stayed up\n");
    ok = false;
  }
  shop->selectBowsPanel();
  shoot("shop_bows");
  shop->SelectArrow();
  w.parts.menu->StoryMode();
  shoot("level_locks");
  PlayerPrefs::deleteAll();
  return ok ? 0 : 1;
}
