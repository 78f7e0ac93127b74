#pragma once
// The aiming marks of the draw: the third-person mark (a ring whose colour shows the power), the first-person
// mark that recedes and spins in front of the bow, and the template of one trajectory dot.
namespace nock {

class GameObject;

// Layer of the first-person mark, drawn over the scenery by the overlay camera.
inline constexpr int kAimMarkLayer = 11;

struct RangeAim {
  GameObject* tpvCrossHair = nullptr;  // "TPV_CrossHair"; its first child carries the coloured sprite
  GameObject* fpvCrossHair = nullptr;  // "FPV_CrossHair", under its own parent on the bow
  GameObject* dotTemplate = nullptr;   // "ExtendedCrosshair"
};

RangeAim buildRangeAim(GameObject& bow);

}  // namespace nock
