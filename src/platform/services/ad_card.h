#pragma once
// The offline provider's advertisement on screen: a full-screen card over every other canvas that keeps the
// pointer off the game underneath, with the house's title and text, a countdown for a rewarded card, and
// the close button "CloseAd" (which is also what the headless runner's `click` presses).
#include <memory>

#include "engine/component.h"
#include "engine/weak.h"

namespace nock {

class OfflineAdProvider;
class Text;

class AdCard : public Behaviour<AdCard> {
 public:
  static constexpr const char* kObjectName = "AdCard";
  static constexpr const char* kCloseButton = "CloseAd";
  static constexpr int kSortingOrder = 1000;  // above the game's canvases: drawn last, hit first

  // Builds the card for the provider's current card; it survives scene loads until it is closed.
  static AdCard& open(OfflineAdProvider& provider);
  // Takes the card's objects away (at the end of the frame).
  void dismiss();

  // The close button's operation.
  void CloseAd();

  const MethodTable& methods() const override;

 protected:
  void update() override;

 private:
  OfflineAdProvider* provider_ = nullptr;
  Weak<Text> countdown_;
  int secondsShown_ = -1;  // the whole seconds on the countdown label
};

}  // namespace nock
