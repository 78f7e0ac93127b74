#include "scenes/VersusTurnCue.h"

#include "engine/game_object.h"
#include "modes/Controller1V1.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shooting/Transformer.h"

namespace nock {

namespace {

constexpr float kDimmedCard = 0.35f;  // the alpha of the card of the player who waits
constexpr float kLitCard = 0.92f;

}  // namespace

const MethodTable& VersusTurnCue::methods() const {
  static const MethodTable t = MethodTable().add("HandOver", &VersusTurnCue::HandOver);
  return t;
}

void VersusTurnCue::start() {
  if (player1Name) player1Name->setText(Controller1V1::playerOneName());
  if (banner) banner->transform().setLocalScale(glm::vec3(0.f));
  if (mode) showTurn(mode->playerturn2 ? 2 : 1);
}

void VersusTurnCue::update() {
  if (!mode) return;
  const int up = mode->playerturn2 ? 2 : 1;
  if (up == shown_) return;
  showTurn(up);
  // The match is over once neither player has an arrow: nobody to hand the bow to.
  if (mode->arrowsLeftP1() > 0 || mode->arrowsLeftP2() > 0) invoke("HandOver", kHandOverDelay);
}

void VersusTurnCue::showTurn(int player) {
  shown_ = player;
  const glm::vec4 colour = player == 1 ? player1Colour : player2Colour;
  if (player1Card) player1Card->color = glm::vec4(glm::vec3(player1Colour) * 0.55f, player == 1 ? kLitCard : kDimmedCard);
  if (player2Card) player2Card->color = glm::vec4(glm::vec3(player2Colour) * 0.55f, player == 2 ? kLitCard : kDimmedCard);
  if (turnPill) turnPill->color = colour;
}

void VersusTurnCue::HandOver() {
  if (!mode) return;
  mode->Fade();
  if (!banner) return;
  if (mode->Player_Turn_Text) banner->setText(mode->Player_Turn_Text->text());
  banner->color = shown_ == 1 ? player1Colour : player2Colour;
  // Pops up from nothing, holds while the range is dark, and shrinks away as it comes back.
  banner->transform().setLocalScale(glm::vec3(0.f));
  if (Transformer* t = banner->gameObject().getComponent<Transformer>()) t->ScalePunch({1, 1, 1}, 0.5f, 1, kBannerHold, 0);
}

}  // namespace nock
