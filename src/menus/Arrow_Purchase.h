#pragma once
// The bow shop of the menu: opens and closes the shop panel, switches between its arrows and bows tabs, and
// sells five items for coins from the balance under "TotalCoins". A bought item shows its marker; a
// balance too low for the price shows the low-balance message for two seconds instead.
#include "engine/component.h"
#include "engine/routine.h"

namespace nock {

class GameObject;

class Arrow_Purchase : public Behaviour<Arrow_Purchase> {
 public:
  // What a player starts with on a fresh installation.
  static constexpr int kStartingCoins = 20000;
  static constexpr float kMessageSeconds = 2.f;

  GameObject* mainmanu = nullptr;
  GameObject* Shop_Penal = nullptr;
  GameObject* arrowpanel = nullptr;
  GameObject* bowpanel = nullptr;
  GameObject* Select = nullptr;   // shared by the 5000 and the 14000 item
  GameObject* Select1 = nullptr;
  GameObject* Select2 = nullptr;
  GameObject* Select3 = nullptr;
  GameObject* insuficient_Balance = nullptr;

  void Shop();
  void SelectArrow();
  void selectArrowPanel();
  void selectBowsPanel();
  void ArrowBuy5000();
  void ArrowBuy8000();
  void ArrowBuy10000();
  void ArrowBuy12000();
  void ArrowBuy14000();
  void Insufficent();

  const MethodTable& methods() const override;

 protected:
  void start() override;

 private:
  void buy(int price, GameObject* marker);
  Routine wait();
};

}  // namespace nock
