#pragma once
// The target's four motions, as the scenes' animation assets: the time-attack and distance modes pick
// them by name ("target_1" to "target_4") and slow them down with the animator's speed.
//
// Each motion moves the target's parent in its local frame around the rest position the scene gave it.
// The target faces the shooter along world x, so side to side is along z and up and down along y. Every
// motion starts and ends its loop at the rest position (switching on a motion does not make the target
// jump) and never goes below it (the target never sinks towards the ground).
//
// At speed 1 a loop takes 2 to 4 seconds. The modes play them at 0.1 and 0.05, i.e. 20 to 80 seconds a
// loop; with swings of more than a metre the target still drifts visibly between two shots there.
#include "platform/animation/animator.h"

namespace nock {

class GameObject;

// "target_1": slow sway side to side, 1.2 m either way, 2 s a loop at speed 1.
AnimationClip targetSwayMotion(glm::vec3 restPosition, glm::vec3 restEuler);
// "target_2": rise 1.4 m and fall back, 2.5 s a loop.
AnimationClip targetRiseMotion(glm::vec3 restPosition, glm::vec3 restEuler);
// "target_3": a circle of 0.7 m radius standing on the rest position, 3 s a loop.
AnimationClip targetCircleMotion(glm::vec3 restPosition, glm::vec3 restEuler);
// "target_4": an upright figure of eight, 1.2 m tall and 1.8 m wide, standing on the rest position, 4 s a loop.
AnimationClip targetEightMotion(glm::vec3 restPosition, glm::vec3 restEuler);

// Adds an Animator with the four motions around the object's current local placement (or gives the
// object's existing Animator the four states). Call it after placing the target's parent.
Animator& addTargetMotions(GameObject& targetParent);

}  // namespace nock
