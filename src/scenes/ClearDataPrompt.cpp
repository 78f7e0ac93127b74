/*
 * Shows or hides the question object and forwards a confirmed clear to the game controller,
 * skipping a step whose pointer is null.
 */
#include "scenes/ClearDataPrompt.h"

#include "engine/game_object.h"
#include "flow/GameController.h"

namespace nock {

const MethodTable& ClearDataPrompt::methods() const {
  // Built on the first call and shared by all instances from then on.
  static const MethodTable t = MethodTable()
                                   .add("AskClearData", &ClearDataPrompt::AskClearData)
                                   .add("KeepData", &ClearDataPrompt::KeepData)
                                   .add("ClearData", &ClearDataPrompt::ClearData);
  return t;
}

void ClearDataPrompt::AskClearData() {
  if (question) question->setActive(true);
}

void ClearDataPrompt::KeepData() {
  if (question) question->setActive(false);
}

void ClearDataPrompt::ClearData() {
  KeepData();
  if (game) game->ClearData();
}

}  // namespace nock
