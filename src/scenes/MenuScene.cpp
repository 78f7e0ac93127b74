#include "scenes/MenuScene.h"

#include <vector>

#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "menus/Arrow_Purchase.h"
#include "menus/Main_Menu.h"
#include "menus/MenuController.h"
#include "menus/SocialMedia_Sharing.h"
#include "platform/render/camera.h"
#include "platform/services/app_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scene_loader.h"
#include "scenes/FlagChooser.h"
#include "scenes/MenuAdsSwitch.h"
#include "scenes/MenuCameraDrift.h"
#include "scenes/FpsReadout.h"
#include "scenes/MenuLocks.h"
#include "scenes/MenuShop.h"
#include "scenes/MenuUiParts.h"
#include "scenes/PanelSlideIn.h"
#include "scenes/RangeSound.h"
#include "scenes/RangeVisualsTarget.h"
#include "scenes/RunServices.h"
#include "scenes/SceneryEnvironments.h"
#include "scenes/SceneryLayout.h"
#include "scenes/GameUiKit.h"

namespace nock {

namespace {

// The publisher's other game, opened by "more games".
constexpr const char* kOtherGameId = "com.nock.fieldarchery";
constexpr const char* kShareSubject = "Nock: archery on your phone";

// The summer meadow with a target on its stand, under a camera that sways slowly before it.
GameObject& buildBackdrop() {
  buildEnvironment("meadow", "Envirnment1");
  TargetVisualOptions look;
  look.name = "BackdropTarget";
  buildTargetVisual(look).root->transform().setPosition({0.f, 0.f, 0.f});
  GameObject& cam = GameObject::create("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 50.f;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 1500.f;
  // The camera looks past the target, low and to its left, so the target stands in the open sky beside the
  // title, clear of the mode buttons.
  auto& drift = cam.addComponent<MenuCameraDrift>();
  drift.lookAt = {0.f, -0.8f, -5.5f};
  drift.swayDegrees = 8.f;
  return cam;
}

// The shop over the main panel, the locks over the level buttons, the frame-rate readout with its switch in
// the settings, and the panels sliding in as they open.
void buildMenuShopAndEffects(MenuSceneParts& parts, Arrow_Purchase& keeper) {
  GameObject& root = *parts.canvasRoot;
  ShopObjects shop = buildShop(root, *parts.menu->mainmanu, keeper, parts.sound);
  gameui::connect(*parts.shopButton, *shop.shop, "Shop", {}, parts.sound);
  std::vector<GameObject*> levels;
  for (Button* b : parts.levelButtons) levels.push_back(&b->gameObject());
  buildLevelLocks(levels);
  FpsSwitch& fps = buildFpsReadout(root, gameui::kBottom, {0.f, 150.f});
  fpsCheckBox(parts.menu->panelSettings->child(0), gameui::kTopLeft, {60.f, -490.f}, {800.f, 90.f}, fps,
              parts.sound);
  for (GameObject* panel : {shop.Shop_Penal, parts.menu->panelSettings, parts.profile->Profile_penal,
                            parts.profile->Quit_Penal})
    slideInCard(*panel);
  slideIn(*parts.levelButtons[0]->gameObject().parentObject(), UI_SlideIn::SlideType::FromRight);
}

}  // namespace

MenuSceneParts buildMenuSceneParts() {
  MenuSceneParts parts;
  buildRunServices();
  parts.sound = &buildSoundController();
  parts.backdropCamera = &buildBackdrop();

  // The loader stands on its own root, which outlives the menu while it takes the player on.
  parts.loader = &GameObject::create("SceneLoader").addComponent<SceneLoader>();
  // The shop starts before the profile: a new player's starting coins are granted before the coin label
  // first reads the balance, so the first frame already shows them.
  Arrow_Purchase& shopKeeper = buildShopKeeper();

  GameObject& menuObject = GameObject::create("MenuController");
  parts.menu = &menuObject.addComponent<MenuController>();
  parts.menu->loading = parts.loader;
  parts.menu->storeIdentifier = AppServices::storeIdentifier();
  parts.profile = &menuObject.addComponent<Main_Menu>();
  parts.profile->storeIdentifier = AppServices::storeIdentifier();
  parts.profile->otherGameIdentifier = kOtherGameId;
  auto& sharing = menuObject.addComponent<SocialMedia_Sharing>();
  sharing.AppstoreLink = AppServices::storeWebPage(AppServices::storeIdentifier());
  sharing.name = kShareSubject;
  auto& flags = menuObject.addComponent<FlagChooser>();
  auto& adsSwitch = menuObject.addComponent<MenuAdsSwitch>();

  GameObject& root = GameObject::createUi("MenuCanvas");
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1920.f, 1080.f};
  // Half by width, half by height: a tall 4:3 tablet and a long 19.5:9 phone both keep every control on
  // screen at a size a thumb can find.
  canvas.matchWidthOrHeight = 0.5f;
  root.rectTransform()->pivot = {0.5f, 0.5f};
  parts.canvas = &canvas;
  parts.canvasRoot = &root;

  const MenuUiWiring w{*parts.menu, *parts.profile, flags, adsSwitch, sharing, parts.sound};
  GameObject& mainPanel = gameui::fill("Mainpenal", root);
  parts.profile->Mainpenal = &mainPanel;
  buildModePanel(mainPanel, w, parts);
  buildLevelPanel(mainPanel, w, parts);
  // The bar stays over the settings' backdrop, so its settings button closes them again.
  buildSettingsPanel(mainPanel, w);
  buildMenuTopBar(mainPanel, w);
  buildProfilePanel(root, w);
  buildQuitDialog(root, w);
  buildLoadingPanel(root, w);
  buildMenuShopAndEffects(parts, shopKeeper);
  return parts;
}

void buildMenuScene() { buildMenuSceneParts(); }

}  // namespace nock
