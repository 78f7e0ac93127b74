#pragma once
// The shop's wares and the level lock, drawn from the interface's own shapes like the HUD's pictograms:
// each fills the object it is drawn into, centred. The two bows and the three arrow sets differ in shape and
// colour so a player tells them apart at a glance.
namespace nock {

class GameObject;

namespace gameui {

// Three arrows side by side with grey steel heads and white fletching.
void drawSteelArrows(GameObject& into);
// Three arrows with burning heads and red fletching.
void drawFireArrows(GameObject& into);
// A leather quiver full of steel arrows, their white fletching standing out of the top.
void drawSteelQuiver(GameObject& into);
// A red lacquered recurve bow with gold tips that curl forward and a black grip.
void drawRecurveBow(GameObject& into);
// A tall plain longbow of light wood with a leather grip.
void drawLongbow(GameObject& into);
// A padlock: the shackle over a gold body with a keyhole.
void drawPadlock(GameObject& into);

}  // namespace gameui
}  // namespace nock
