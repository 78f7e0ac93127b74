#pragma once
// The short notice after a share on a desktop ("Copied to the clipboard"): a label near the bottom of the
// screen, over the game, that never takes the pointer and goes away when the notice runs out.
#include "engine/component.h"

namespace nock {

class ShareNotice : public Behaviour<ShareNotice> {
 public:
  static constexpr const char* kObjectName = "ShareNotice";
  static constexpr int kSortingOrder = 1001;  // over an advertisement card too

  // Builds the label for the current notice; it survives scene loads until the notice is over.
  static ShareNotice& open();

 protected:
  void update() override;
};

}  // namespace nock
