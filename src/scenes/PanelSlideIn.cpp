/*
 * Adds a slide-in component to an object; the card variant passes on the root's first child, which
 * must already exist.
 */
#include "scenes/PanelSlideIn.h"

#include "engine/game_object.h"

namespace nock {

UI_SlideIn& slideInCard(GameObject& panelRoot, UI_SlideIn::SlideType from) { return slideIn(panelRoot.child(0), from); }

UI_SlideIn& slideIn(GameObject& object, UI_SlideIn::SlideType from) {
  UI_SlideIn& s = object.addComponent<UI_SlideIn>();
  s.slideType = from;
  s.smooth = kPanelSlideSmooth;
  return s;
}

}  // namespace nock
