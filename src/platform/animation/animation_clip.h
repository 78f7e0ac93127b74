#pragma once
// A looping clip of keyframes on an object's local placement, sampled along a smooth curve through the keys.
#include <vector>

#include <glm/vec3.hpp>

namespace nock {

struct AnimationKey {
  float time = 0.f;                // seconds from the start of the loop
  glm::vec3 position{0.f};         // local position
  glm::vec3 eulerAngles{0.f};      // local rotation, degrees (x, y, z)
  glm::vec3 scale{1.f};            // local scale, used when the clip animates scale
};

struct AnimationPose {
  glm::vec3 position{0.f};
  glm::vec3 eulerAngles{0.f};
  glm::vec3 scale{1.f};
};

struct AnimationClip {
  float length = 1.f;  // seconds of one loop; after it the clip is back at its first key
  std::vector<AnimationKey> keys;
  bool animatesScale = false;

  // Keys start at 0, rise strictly and end before the loop's length; the length is positive.
  bool valid() const;
  // The pose at a time of the loop (any real time; it wraps). The curve passes through every key and
  // closes the loop smoothly from the last key back to the first.
  AnimationPose sample(float time) const;
};

}  // namespace nock
