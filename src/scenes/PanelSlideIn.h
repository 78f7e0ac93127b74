#pragma once
// Panels that slide onto the screen when they are shown: the card of a panel (the root's first child, as
// gameui::panel builds it) gets a slide-in from the bottom edge, so the dimmed backdrop appears at once and
// the card rises into place over it.
#include "menus/UI_SlideIn.h"

namespace nock {

class GameObject;

inline constexpr float kPanelSlideSmooth = 0.2f;  // about a third of a second to settle at 60 frames a second

UI_SlideIn& slideInCard(GameObject& panelRoot, UI_SlideIn::SlideType from = UI_SlideIn::SlideType::FromBottom);
// The same for any interface object: it slides in from its edge whenever it is shown.
UI_SlideIn& slideIn(GameObject& object, UI_SlideIn::SlideType from);

}  // namespace nock
