#pragma once
// Asks before the debug panel's "Clear data" erases the data file and every preference: the panel's button
// only opens this question, and only its own clear button goes through with it.
#include "engine/component.h"

namespace nock {

class GameController;
class GameObject;

class ClearDataPrompt : public Behaviour<ClearDataPrompt> {
 public:
  GameController* game = nullptr;
  GameObject* question = nullptr;  // the panel that asks; hidden until asked

  void AskClearData();
  void KeepData();
  // Hides the question, then clears everything through the game controller.
  void ClearData();

  const MethodTable& methods() const override;
};

}  // namespace nock
