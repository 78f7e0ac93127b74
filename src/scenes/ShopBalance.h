#pragma once
// The coin balance on the shop's card: shows the integer under "TotalCoins" on every frame, so a purchase
// (or anything else that pays or spends coins) shows at once.
#include "engine/component.h"

namespace nock {

class Text;

class ShopBalance : public Behaviour<ShopBalance> {
 public:
  Text* coins = nullptr;

 protected:
  void update() override;

 private:
  int shown_ = -1;
  bool first_ = true;
};

}  // namespace nock
