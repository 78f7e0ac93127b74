#pragma once
// The menu's bow shop: a panel over the menu with an arrows tab and a bows tab, five wares drawn by the game
// with their prices and buy buttons, a marker on each bought ware, the coin balance, a low-balance message
// and the way back to the main panel. The shop component (`Arrow_Purchase`) sits on an object of its own
// that stays active, so the starting balance is settled when the menu opens, not when the shop does.
// Components start in the order they were made: a scene whose labels show the balance from their first
// frame makes the shop component before them.
//
// Names: `Shop_Penal`, `arrowpanel`, `bowpanel`, `Select` .. `Select3`, `insuficient_Balance`, the coin
// label `ShopCoins`; the buttons after their operations (`selectArrowPanel`, `selectBowsPanel`,
// `ArrowBuy5000` .. `ArrowBuy14000`, and `SelectArrow`, the way back). The shop panel starts hidden, on the
// arrows tab.
namespace nock {

class Arrow_Purchase;
class GameObject;
class SoundController;

struct ShopObjects {
  Arrow_Purchase* shop = nullptr;
  GameObject* Shop_Penal = nullptr;
};

// The shop component on its own object, "Arrow_Purchase".
Arrow_Purchase& buildShopKeeper();

// Builds the shop panel on the canvas for `shop`; `mainmanu` is the panel the shop replaces while it is
// open. The button that opens the shop belongs to the main panel: connect it to `Shop` on the shop
// component. sound may be null (no click sounds then).
ShopObjects buildShop(GameObject& canvas, GameObject& mainmanu, Arrow_Purchase& shop, SoundController* sound);

}  // namespace nock
