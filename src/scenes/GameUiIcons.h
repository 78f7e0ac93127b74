#pragma once
// Pictograms drawn from the interface's own shapes (rounded bars, discs, rings), crisp at every screen
// size: each fills the object it is drawn into, centred.
namespace nock {

class GameObject;

namespace gameui {

// Two upright bars.
void drawPauseIcon(GameObject& into);
// An open eye: the view switch.
void drawEyeIcon(GameObject& into);
// A white hand pointing up with a dark edge: touch the screen.
void drawHandIcon(GameObject& into);
// A red round sign with a white bar: wait, the arrow is on its way.
void drawStopSign(GameObject& into);
// A gold coin.
void drawCoin(GameObject& into);
// The target's face seen from the front: five bands from white outside to gold in the middle, with thin
// lines between them. The object must be square.
void drawTargetRings(GameObject& into);

}  // namespace gameui
}  // namespace nock
