#pragma once
// The story's failure card says how close the player came: when the card is shown, its message is written
// from the level's score and required score, from a word of comfort after a level without a point to
// "So close!" when one more good arrow would have done it.
#include <string>

#include "engine/component.h"

namespace nock {

class ControllerArcade;
class Text;

class LevelFailMessage : public Behaviour<LevelFailMessage> {
 public:
  ControllerArcade* mode = nullptr;
  Text* message = nullptr;

  // The words for a level lost at `score` of `required`.
  static std::string wordsFor(int score, int required);

 protected:
  void onEnable() override;
};

}  // namespace nock
