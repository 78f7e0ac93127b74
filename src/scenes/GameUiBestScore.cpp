/*
 * Writes bs_arcade into its object's Text once; with no Text or no loaded data, nothing changes.
 */
#include "scenes/GameUiBestScore.h"

#include <string>

#include "engine/game_object.h"
#include "flow/IO.h"
#include "platform/ui/text.h"

namespace nock {

void GameUiBestScore::start() {
  Text* label = gameObject().getComponent<Text>();
  if (label && IO::data) label->setText(std::to_string(IO::data->bs_arcade));
}

}  // namespace nock
