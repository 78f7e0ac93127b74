// Renders the shop and the level locks to PNG files, for a person to look at: the shop's two tabs, a ware
// bought, the low-balance message, and a level panel with some levels locked. Run it under xvfb-run:
//
//   nock_shop_shots <output folder> [width height]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "menus/Arrow_Purchase.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/app_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "scenes/GameUiKit.h"
#include "scenes/MenuLocks.h"
#include "scenes/MenuShop.h"

using namespace nock;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [width height]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const int width = argc > 3 ? std::atoi(argv[2]) : 1920, height = argc > 3 ? std::atoi(argv[3]) : 1080;
  ServiceSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "nock-shop-shots";
  settings.adsEnabled = false;
  AppServices::configure(settings);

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
  RenderSystem render(window.get());
  render.setUiDrawList(&ui.drawList());
  engine.addSystem(&render);

  PlayerPrefs::setInt("UnlockStatus", 6);
  ShopObjects shop;
  GameObject* levels = nullptr;
  engine.registerScene("Menu", [&] {
    GameObject& cam = GameObject::create("Main Camera");
    cam.setTag("MainCamera");
    Camera& camera = cam.addComponent<Camera>();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = {0.33f, 0.52f, 0.70f, 1.f};
    GameObject& root = GameObject::createUi("MenuCanvas");
    root.addComponent<Canvas>();
    GameObject& main = gameui::fill("mainmanu", root);
    shop = buildShop(root, main, nullptr);
    GameObject& card = gameui::panel("level_Penal", root, {1640.f, 860.f}, "LEVELS", gameui::kSecondary);
    std::vector<GameObject*> buttons;
    for (int i = 0; i < 23; ++i) {
      const glm::vec2 at{90.f + static_cast<float>(i % 8) * 185.f, -110.f - static_cast<float>(i / 8) * 185.f};
      Button& b = gameui::button("Select_Level(" + std::to_string(i + 1) + ")", card, gameui::kTopLeft, at,
                                 {160.f, 160.f}, gameui::kSecondary, std::to_string(i + 1), 64.f);
      buttons.push_back(&b.gameObject());
    }
    buildLevelLocks(buttons);
    levels = card.parentObject();
    levels->setActive(false);
  });
  engine.loadSceneNow("Menu");
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
  };
  auto shoot = [&](const char* what) {
    const std::string path = out + "/" + what + ".png";
    if (!render.screenshot(path)) std::fprintf(stderr, "failed: %s\n", path.c_str());
    else std::printf("%s\n", path.c_str());
  };
  frames(2);
  shop.shop->Shop();
  frames(60);
  shoot("shop_arrows");
  shop.shop->ArrowBuy8000();
  frames(10);
  shoot("shop_bought");
  shop.shop->ArrowBuy14000();
  frames(10);
  shoot("shop_low_balance");
  frames(130);
  shop.shop->selectBowsPanel();
  frames(10);
  shoot("shop_bows");
  shop.shop->SelectArrow();
  levels->setActive(true);
  frames(60);
  shoot("level_locks");
  PlayerPrefs::deleteAll();
  return 0;
}
