#pragma once
// The player's profile and the small panels beside the main menu: the name, coin balance and best results
// on every frame, the name and flag editor, the quit dialog, and the store pages for rating the game and
// for the publisher's other game. Every opening of the menu asks for an interstitial.
#include <string>

#include "engine/component.h"

namespace nock {

class Dropdown;
class GameObject;
class InputField;
class Text;

class Main_Menu : public Behaviour<Main_Menu> {
 public:
  GameObject* Mainpenal = nullptr;
  GameObject* Profile_penal = nullptr;
  GameObject* Quit_Penal = nullptr;
  InputField* Name = nullptr;
  Dropdown* dropdown = nullptr;
  Text* Nameinput = nullptr;
  Text* Total_Coins = nullptr;
  Text* Player_Best_Distance = nullptr;
  Text* Player_Best_Score = nullptr;
  // The store pages: this app's identifier and that of the publisher's other game.
  std::string storeIdentifier;
  std::string otherGameIdentifier;

  void Profile();
  void Save();
  void Quit();
  void Yes();
  void NO();
  void rate();
  void more();

  const MethodTable& methods() const override;

 protected:
  void start() override;
  void update() override;
};

}  // namespace nock
