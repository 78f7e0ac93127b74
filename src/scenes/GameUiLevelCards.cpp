// The story's end cards: the level won, with its score, the coins and the way on, and the level lost.
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "modes/ControllerArcade.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/GameUiIcons.h"
#include "scenes/GameUiKit.h"
#include "scenes/GameUiParts.h"
#include "scenes/LevelFailMessage.h"

namespace nock {

using namespace gameui;

void buildLevelEndCards(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out) {
  GameObject& card = panel("Panel_Success", canvas, {900.f, 660.f}, "LEVEL COMPLETE", kPrimary);
  TextStyle cheer;
  cheer.size = 44.f;
  cheer.outline = 0.f;
  // This label is handed to the game controller alone; the returned objects get no pointer to it
  // here.
  w.gc.Good_Job_Text = &label("Good_Job_Text", card, kTop, {0.f, -96.f}, {800.f, 64.f}, "Good Job", cheer);
  TextStyle big;
  big.size = 112.f;
  big.color = kGold;
  big.outline = 3.f;
  out.FinalScoreValue = &resultBlock(card, "FinalScoreValue", "SCORE", {0.f, -172.f}, big);
  // The row's 230 units are the text's start at 80 plus its width of 150. The coin is 62 wide,
  // which leaves 18 between the two.
  GameObject& reward = node("CoinReward", card, kTop, {0.f, -346.f}, {230.f, 70.f});
  drawCoin(node("Coin", reward, kLeft, {0.f, 0.f}, {62.f, 62.f}));
  TextStyle coins;
  coins.size = 50.f;
  coins.color = kGold;
  coins.align = TextAnchor::MiddleLeft;
  coins.outline = 0.f;
  label("Coins", reward, kLeft, {80.f, 0.f}, {150.f, 70.f}, "+100", coins);

  restartButton(card, kBottomLeft, {kPad, 50.f}, {kSquare, kButtonHeight}, kSecondary, "\u21BB", kIconSize, w);
  // Stands right of the restart button: 60 + 150 + 24 = 234 from the card's left edge. It ends at
  // 384, and NEXT begins at 900 - 60 - 360 = 480.
  menuButton(card, {kPad + kSquare + 24.f, 50.f}, w);
  Button& next = button("NEXT", card, kBottomRight, {-kPad, 50.f}, {360.f, kButtonHeight}, kPrimary,
                        "NEXT  \u25B6", 52.f);
  connect(next, w.mode, "NEXT", {}, w.sound);
  // Hidden last, once the card is filled. Both holders get the panel's root, so showing it brings
  // back the backdrop together with the card.
  out.Panel_Success = w.gc.Panel_Success = &hiddenPanel(card);

  // Failure: how close the player came, and another go. The words are written when the card is shown.
  Text* message = nullptr;
  GameObject& fail = endCard(canvas, "Panel_Fail", "OUT OF ARROWS", kDanger,
                             "Reach the target score before your last arrow lands to clear the level.",
                             "\u21BB  TRY AGAIN", w, &message);
  // The component sits on the panel's root, which endCard has already hidden.
  auto& words = fail.addComponent<LevelFailMessage>();
  // Null when the mode is not a ControllerArcade, so the component has to be read with that case
  // in mind.
  words.mode = dynamic_cast<ControllerArcade*>(&w.mode);
  words.message = message;
  out.Panel_Fail = w.gc.Panel_Fail = &fail;
}

}  // namespace nock
