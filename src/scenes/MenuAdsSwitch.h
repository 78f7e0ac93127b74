#pragma once
// The settings panel's advertising switch: shows whether the house advertisements are on, and turning it
// switches the advertising provider at once and keeps the choice for the next runs.
#include "engine/component.h"

namespace nock {

class Toggle;

class MenuAdsSwitch : public Behaviour<MenuAdsSwitch> {
 public:
  Toggle* toggle = nullptr;

  // The toggle's change notification: true shows advertisements.
  void SetAdsOn(bool on);

  const MethodTable& methods() const override;

 protected:
  void start() override;
};

}  // namespace nock
