#pragma once
// Pieces every mode's controller works the same way: the lamps of the runs, the arrow's head on the bow,
// the hit-point mark on the last-hit picture and the tweens of the interface.
#include <vector>

#include <glm/vec4.hpp>

namespace nock {

class Component;
class GameObject;
class Image;
class Shooter;
class Transformer;

inline constexpr glm::vec4 kLampGreen{0.f, 1.f, 0.f, 1.f};

// Lamp i (from 0) is green while `lit` > i, the row's own colour otherwise.
void lightLamps(const std::vector<Image*>& lamps, int lit, glm::vec4 unlit);
// The head of the arrow on the bow (the model's first child), null when there is none.
GameObject* arrowHeadOf(const Shooter* shooter);
// Shows the hit-point mark where the head's mark stands on the target's face, with a punch.
void showHitPoint(GameObject* hitPointUI, GameObject* head, GameObject* target);
Transformer* tweenOf(const Component* c);
Transformer* tweenOf(GameObject* o);

}  // namespace nock
