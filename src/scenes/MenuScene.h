#pragma once
// The menu scene, build index 0: the panels over a living backdrop of the range, the menu's components and
// the loader that takes the player into the story and two-player scenes.
#include <array>

namespace nock {

class Button;
class Canvas;
class GameObject;
class Main_Menu;
class MenuController;
class SceneLoader;
class SoundController;

inline constexpr int kMenuLevelCount = 23;

// The scene's main parts, for the scene's tests and for the pieces other panels add.
struct MenuSceneParts {
  MenuController* menu = nullptr;
  Main_Menu* profile = nullptr;
  SceneLoader* loader = nullptr;
  SoundController* sound = nullptr;
  Canvas* canvas = nullptr;
  GameObject* canvasRoot = nullptr;   // "MenuCanvas"
  GameObject* backdropCamera = nullptr;
  // The level panel's buttons, Select_Level(1) to Select_Level(23), each with room for a lock over it.
  std::array<Button*, kMenuLevelCount> levelButtons{};
  Button* shopButton = nullptr;  // "Shop", on the main panel
};

void buildMenuScene();
MenuSceneParts buildMenuSceneParts();

}  // namespace nock
