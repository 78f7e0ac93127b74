#pragma once
// The player's switch for the frames-per-second readout: kept in the preference "ShowFPS" (off unless the
// player turned it on), so the readout of every scene follows the one choice made in the menu's settings.
#include "engine/component.h"

namespace nock {

class GameObject;

class FpsSwitch : public Behaviour<FpsSwitch> {
 public:
  static constexpr const char* kPreference = "ShowFPS";

  GameObject* readout = nullptr;  // the readout's label object

  static bool chosen();
  // Bound to the settings' check box: stores the choice and shows or hides the readout at once.
  void ShowFPS(bool on);

  const MethodTable& methods() const override;

 protected:
  void start() override;
};

}  // namespace nock
