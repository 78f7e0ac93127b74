#pragma once
// Makes whose turn it is plain at a glance in the two-player scene: the player who is up has their card
// lit and the turn pill in their colour, the other's card dims; and when the bow changes hands, the range
// fades through black while a banner names the next archer, as the camera comes back to the bow.
#include <glm/vec4.hpp>

#include "engine/component.h"

namespace nock {

class Controller1V1;
class Image;
class Text;

class VersusTurnCue : public Behaviour<VersusTurnCue> {
 public:
  // The seconds from the turn passing to the hand-over: the camera's return to the bow.
  static constexpr float kHandOverDelay = 1.f;
  // How long the banner holds, between popping up and shrinking away.
  static constexpr float kBannerHold = 1.2f;

  Controller1V1* mode = nullptr;
  Image* player1Card = nullptr;
  Image* player2Card = nullptr;
  Text* player1Name = nullptr;
  Image* turnPill = nullptr;
  Text* banner = nullptr;  // with a Transformer; rests at scale zero between hand-overs
  glm::vec4 player1Colour{1.f};
  glm::vec4 player2Colour{1.f};

  void HandOver();

  // Which player the cue shows as up: 1 or 2.
  int shownPlayer() const { return shown_; }
  const MethodTable& methods() const override;

 protected:
  void start() override;
  void update() override;

 private:
  void showTurn(int player);

  int shown_ = 0;
};

}  // namespace nock
