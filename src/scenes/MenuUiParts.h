#pragma once
// The parts of the menu's interface, each built into its parent and bound to the menu's components. The
// panels' objects go into the fields of the components that hold them.
#include "scenes/MenuScene.h"

namespace nock {

class FlagChooser;
class MenuAdsSwitch;
class SocialMedia_Sharing;

struct MenuUiWiring {
  MenuController& menu;
  Main_Menu& profile;
  FlagChooser& flags;
  MenuAdsSwitch& adsSwitch;
  SocialMedia_Sharing& sharing;
  SoundController* sound;
};

// Into Mainpenal: the bar along its top (profile, coins, settings, quit).
void buildMenuTopBar(GameObject& mainPanel, const MenuUiWiring& w);
// Into Mainpenal: mainmanu, the mode buttons with shop, best results, rating and sharing.
void buildModePanel(GameObject& mainPanel, const MenuUiWiring& w, MenuSceneParts& out);
// Into Mainpenal: level_Penal, the 23 level buttons and the way back; hidden.
void buildLevelPanel(GameObject& mainPanel, const MenuUiWiring& w, MenuSceneParts& out);
// Into Mainpenal, over the modes and levels and under the top bar: panelSettings.
void buildSettingsPanel(GameObject& mainPanel, const MenuUiWiring& w);
// Into the canvas, over the main panel: Profile_penal, Quit_Penal and Loading_Screen, all hidden.
void buildProfilePanel(GameObject& canvas, const MenuUiWiring& w);
void buildQuitDialog(GameObject& canvas, const MenuUiWiring& w);
void buildLoadingPanel(GameObject& canvas, const MenuUiWiring& w);

}  // namespace nock
