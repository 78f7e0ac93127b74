/*
 * Builds the card that shows an offline ad, as a canvas with a backdrop, a panel, its texts and a
 * close button, and keeps its countdown current. open() reads the card and its wording from the
 * provider and adds the AdCard to the root object. A press on the button reaches CloseAd(), which
 * only asks the provider to close the card; the objects go away in dismiss(). Both CloseAd() and
 * update() depend on provider_, which dismiss() clears.
 */
#include "platform/services/ad_card.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace nock {

namespace {

GameObject& child(const char* name, GameObject& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                  glm::vec2 pos, glm::vec2 size) {
  GameObject& o = GameObject::createUi(name);
  o.transform().setParent(&parent.transform(), false);
  o.rectTransform()->place(aMin, aMax, pivot, pos, size);
  return o;
}

// Text starts out white; a caller that wants another colour sets it on the returned Text, as the
// house line does.
Text& label(GameObject& o, float fontSize, bool bold, TextAnchor alignment, std::string_view text) {
  Text& t = o.addComponent<Text>();
  t.fontSize = fontSize;
  t.bold = bold;
  t.alignment = alignment;
  t.color = {1.f, 1.f, 1.f, 1.f};
  t.setText(text);
  return t;
}

const glm::vec4 kBackdrop{0.02f, 0.04f, 0.03f, 0.88f};
const glm::vec4 kPanel{0.12f, 0.27f, 0.18f, 1.f};
const glm::vec4 kAccent{0.95f, 0.75f, 0.2f, 1.f};
const glm::vec4 kCloseColor{0.85f, 0.22f, 0.18f, 1.f};

}  // namespace

AdCard& AdCard::open(OfflineAdProvider& provider) {
  // The provider must be holding a card when open() is called, since the result is dereferenced
  // unchecked.
  const OfflineAdProvider::Card& card = *provider.card();
  const AdHouse& words = provider.house();
  GameObject& root = GameObject::createUi(kObjectName);
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder;

  // The backdrop takes every press, so nothing under the card sees the pointer.
  GameObject& backdrop = child("AdBackdrop", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  backdrop.addComponent<Image>().color = kBackdrop;

  GameObject& panel = child("AdPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 660});
  Image& panelImage = panel.addComponent<Image>();
  panelImage.shape = ImageShape::RoundedRectangle;
  panelImage.cornerRadius = 36;
  panelImage.color = kPanel;

  GameObject& house = child("AdHouse", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-120, 40});
  label(house, 28, false, TextAnchor::UpperCenter, card.rewarded ? words.rewardedHouseLine : words.houseLine).color = kAccent;
  GameObject& title = child("AdTitle", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-160, 110});
  label(title, 72, true, TextAnchor::MiddleCenter, card.title);
  GameObject& body = child("AdBody", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-200, -300});
  label(body, 42, false, TextAnchor::MiddleCenter, card.body);

  GameObject& close = child(kCloseButton, panel, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-24, -24}, {110, 110});
  Image& closeImage = close.addComponent<Image>();
  closeImage.shape = ImageShape::Circle;
  closeImage.color = kCloseColor;
  GameObject& cross = child("CloseAdLabel", close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  label(cross, 60, true, TextAnchor::MiddleCenter, "X");

  AdCard& self = root.addComponent<AdCard>();
  self.provider_ = &provider;
  if (card.rewarded) {
    GameObject& countdown = child("AdCountdown", panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-160, 60});
    self.countdown_ = &label(countdown, 36, false, TextAnchor::LowerCenter, "");
    // Fills in the countdown at once, so the empty label is not left waiting for the next update.
    // provider_ and countdown_ must both be set by now, or update() returns without writing.
    self.update();
  }
  Button& button = close.addComponent<Button>();
  button.targetGraphic = &closeImage;
  // The button finds the method by this name through methods(), so the string must match the one
  // registered there.
  button.onClick.push_back(UiBinding{&self, "CloseAd", {}});

  root.dontDestroyOnLoad();
  return self;
}

void AdCard::dismiss() {
  // Cleared before the destroy, so a press or an update that still reaches this component does
  // nothing.
  provider_ = nullptr;
  gameObject().destroy();
}

void AdCard::CloseAd() {
  if (provider_) provider_->closeCard();
}

void AdCard::update() {
  Text* text = countdown_.get();
  if (!text || !provider_) return;
  // Rounding up shows 5 for 4.2 seconds left and keeps 1 on screen until the time has run out;
  // only then does countdownDone appear.
  int seconds = static_cast<int>(std::ceil(provider_->rewardSecondsLeft()));
  // The text is rebuilt only when the whole second changes, not at every update.
  if (seconds == secondsShown_) return;
  secondsShown_ = seconds;
  const AdHouse& words = provider_->house();
  text->setText(seconds > 0 ? words.countdownPrefix + std::to_string(seconds) : words.countdownDone);
}

const MethodTable& AdCard::methods() const {
  static const MethodTable table = MethodTable().add("CloseAd", &AdCard::CloseAd);
  return table;
}

}  // namespace nock
