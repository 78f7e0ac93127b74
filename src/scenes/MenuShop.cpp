/*
 * Builds the shop panel as a tree of interface objects and wires its buttons, by operation name,
 * to an Arrow_Purchase made beforehand. Two tabs fill the same card and hold the wares and their
 * markers; the tab buttons, balance, low-balance message and Back sit on the card itself, so they
 * outlast a tab change. Pointers to the finished parts are then written into the component, and
 * the panel is left hidden.
 */
#include "scenes/MenuShop.h"

#include <string>

#include "engine/game_object.h"
#include "menus/Arrow_Purchase.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/GameUiIcons.h"
#include "scenes/GameUiKit.h"
#include "scenes/MenuShopIcons.h"
#include "scenes/ShopBalance.h"

namespace nock {

using namespace gameui;

namespace {

constexpr glm::vec2 kCardSize{1560.f, 900.f};
constexpr glm::vec2 kWareSize{430.f, 540.f};
constexpr float kWaresTop = -200.f;  // the wares' top edge, below the tabs
constexpr glm::vec2 kTabSize{280.f, 96.f};
constexpr glm::vec4 kOwned{0.16f, 0.62f, 0.30f, 1.f};

// The operation names both the buy button and the call it makes on the shop. The price here feeds
// only the label and the card's object name.
struct Ware {
  const char* operation;
  const char* title;
  int price;
  void (*draw)(GameObject&);
};

// Left edge of ware `i` of `count`, centred on the card.
float wareX(int i, int count) {
  // The row is centred, then stepped by one ware and one gap. Three wares take 3 * 430 + 2 * 60 =
  // 1410, so they start at 75, 565 and 1055; two take 920 and start at 320 and 810. Four would
  // need 1900 and start left of the card.
  const float gap = 60.f;
  const float row = static_cast<float>(count) * kWareSize.x + static_cast<float>(count - 1) * gap;
  return (kCardSize.x - row) * 0.5f + static_cast<float>(i) * (kWareSize.x + gap);
}

// Stacks the parts down a 540-high card: the picture ends 284 below the top, the name at 346, the
// price at 402, and Buy begins at 420. Growing one part means moving those below it.
void ware(GameObject& tab, const Ware& w, int i, int count, Arrow_Purchase& shop, SoundController* sound) {
  GameObject& card = node(std::string("Ware") + std::to_string(w.price), tab, kTopLeft, {wareX(i, count), kWaresTop},
                          kWareSize);
  paint(card, kCardInset, 28.f);
  GameObject& picture = node("Picture", card, kTop, {0.f, -24.f}, {300.f, 260.f});
  w.draw(picture);
  TextStyle name;
  name.size = 40.f;
  label("Name", card, kTop, {0.f, -290.f}, {kWareSize.x - 40.f, 56.f}, w.title, name);
  GameObject& price = node("Price", card, kTop, {0.f, -346.f}, {260.f, 56.f});
  drawCoin(node("Coin", price, kLeft, {0.f, 0.f}, {50.f, 50.f}));
  TextStyle amount;
  amount.size = 42.f;
  amount.color = kGold;
  amount.align = TextAnchor::MiddleLeft;
  label("Amount", price, kLeft, {66.f, 0.f}, {194.f, 56.f}, std::to_string(w.price), amount);
  Button& buy = button(w.operation, card, kBottom, {0.f, 24.f}, {280.f, 96.f}, kPrimary, "Buy", 44.f);
  connect(buy, shop, w.operation, {}, sound);
}

// A marker: an "Owned" badge over the top-right corner of each ware it belongs to, all shown together.
GameObject& marker(const char* name, GameObject& tab, std::initializer_list<glm::vec2> corners) {
  // The marker covers the whole tab, so corners measured from the tab's top left fit unchanged,
  // and one setActive switches all its badges.
  GameObject& m = fill(name, tab);
  int n = 0;
  for (glm::vec2 corner : corners) {
    // Starting 200 left of the corner and 22 above it, the 220-wide badge overhangs the ware's
    // right edge by 20.
    GameObject& badge = node("Badge" + std::to_string(n++), m, kTopLeft, corner + glm::vec2(-200.f, 22.f), {220.f, 64.f});
    paint(badge, kOwned, 32.f);
    TextStyle st;
    st.size = 34.f;
    label("Owned", badge, kCentre, {0.f, 0.f}, {200.f, 64.f}, "\u2714 Owned", st);
  }
  m.setActive(false);
  return m;
}

glm::vec2 cornerOf(int i, int count) { return {wareX(i, count) + kWareSize.x, kWaresTop}; }

// The underline repeats the 60 start and 20 gap used in tabButtons, so change both together: index
// 1 lands at 360 in each. Its top, at -180, is 4 below the button's lower edge.
GameObject& tab(const char* name, GameObject& card, int index) {
  GameObject& t = fill(name, card);
  // The tab's own underline, under its button: it shows exactly while the tab does.
  GameObject& mark = node("TabMark", t, kTopLeft, {60.f + index * (kTabSize.x + 20.f), -84.f - kTabSize.y}, {kTabSize.x, 10.f});
  paint(mark, kGold, 5.f);
  return t;
}

void tabButtons(GameObject& card, Arrow_Purchase& shop, SoundController* sound) {
  const char* ops[2] = {"selectArrowPanel", "selectBowsPanel"};
  const char* captions[2] = {"Arrows", "Bows"};
  for (int i = 0; i < 2; ++i) {
    Button& b = button(ops[i], card, kTopLeft, {60.f + i * (kTabSize.x + 20.f), -80.f}, kTabSize, kNeutral, captions[i],
                       42.f);
    connect(b, shop, ops[i], {}, sound);
  }
}

void balance(GameObject& card) {
  GameObject& plate = node("Balance", card, kTopRight, {-60.f, -80.f}, {380.f, 96.f});
  paint(plate, kCardInset, 48.f);
  drawCoin(node("Coin", plate, kLeft, {18.f, 0.f}, {64.f, 64.f}));
  TextStyle st;
  st.size = 48.f;
  st.color = kGold;
  st.align = TextAnchor::MiddleRight;
  Text& coins = label("ShopCoins", plate, kRight, {-28.f, 0.f}, {260.f, 96.f}, "", st);
  plate.addComponent<ShopBalance>().coins = &coins;
}

GameObject& lowBalance(GameObject& card) {
  // Shifted 130 right of centre, the message runs from 460 to 1360 and clears Back, which ends at
  // 300.
  GameObject& m = node("insuficient_Balance", card, kBottom, {130.f, 36.f}, {900.f, 110.f});
  paint(m, {0.55f, 0.10f, 0.09f, 0.94f}, 30.f);
  TextStyle st;
  st.size = 40.f;
  label("Text", m, kCentre, {0.f, 16.f}, {860.f, 50.f}, "Not enough coins", st);
  TextStyle small;
  small.size = 28.f;
  small.bold = false;
  small.color = {1.f, 0.86f, 0.80f, 1.f};
  label("Hint", m, kCentre, {0.f, -26.f}, {860.f, 40.f}, "Win story levels to earn more", small);
  m.setActive(false);
  return m;
}

}  // namespace

Arrow_Purchase& buildShopKeeper() { return GameObject::create("Arrow_Purchase").addComponent<Arrow_Purchase>(); }

ShopObjects buildShop(GameObject& canvas, GameObject& mainmanu, Arrow_Purchase& shop, SoundController* sound) {
  ShopObjects out;
  out.shop = &shop;
  GameObject& card = panel("Shop_Penal", canvas, kCardSize, "Shop", kAward);
  // The parent of the card is what gets shown and hidden; switching off the card alone would leave
  // that parent up.
  GameObject& root = *card.parentObject();
  out.Shop_Penal = &root;

  tabButtons(card, shop, sound);
  balance(card);
  // A ware's position in the table sets its place on the tab, and the markers below pick wares by
  // that index, so reordering rows means changing the cornerOf calls too.
  static constexpr Ware kArrows[] = {{"ArrowBuy5000", "Steel Arrows", 5000, drawSteelArrows},
                                     {"ArrowBuy8000", "Fire Arrows", 8000, drawFireArrows},
                                     {"ArrowBuy14000", "Steel Quiver", 14000, drawSteelQuiver}};
  static constexpr Ware kBows[] = {{"ArrowBuy10000", "Recurve Bow", 10000, drawRecurveBow},
                                   {"ArrowBuy12000", "Longbow", 12000, drawLongbow}};
  GameObject& arrows = tab("arrowpanel", card, 0);
  for (int i = 0; i < 3; ++i) ware(arrows, kArrows[i], i, 3, shop, sound);
  // The steel arrows and the steel quiver carry the same arrows, so they share one marker.
  GameObject& select = marker("Select", arrows, {cornerOf(0, 3), cornerOf(2, 3)});
  GameObject& select1 = marker("Select1", arrows, {cornerOf(1, 3)});
  GameObject& bows = tab("bowpanel", card, 1);
  for (int i = 0; i < 2; ++i) ware(bows, kBows[i], i, 2, shop, sound);
  GameObject& select2 = marker("Select2", bows, {cornerOf(0, 2)});
  GameObject& select3 = marker("Select3", bows, {cornerOf(1, 2)});
  // The arrows tab stays active, so the shop starts with just one tab up.
  bows.setActive(false);

  Button& back = button("SelectArrow", card, kBottomLeft, {60.f, 36.f}, {240.f, 110.f}, kNeutral, "Back", 44.f);
  connect(back, shop, "SelectArrow", {}, sound);

  shop.mainmanu = &mainmanu;
  shop.Shop_Penal = &root;
  shop.arrowpanel = &arrows;
  shop.bowpanel = &bows;
  shop.Select = &select;
  shop.Select1 = &select1;
  shop.Select2 = &select2;
  shop.Select3 = &select3;
  shop.insuficient_Balance = &lowBalance(card);
  root.setActive(false);
  return out;
}

}  // namespace nock
