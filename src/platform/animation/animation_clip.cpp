#include "platform/animation/animation_clip.h"

#include <cmath>

namespace nock {

namespace {

// A key seen on the unrolled timeline: index i may run past either end of the loop, its time shifted
// by whole loops, so the curve around the seam is built like any other stretch.
struct Knot {
  float time;
  const AnimationKey* key;
};

Knot knotAt(const AnimationClip& clip, int i) {
  const int n = static_cast<int>(clip.keys.size());
  const int loops = (i >= 0 ? i : i - n + 1) / n;
  const int index = i - loops * n;
  return {clip.keys[static_cast<size_t>(index)].time + static_cast<float>(loops) * clip.length,
          &clip.keys[static_cast<size_t>(index)]};
}

// Cubic Hermite stretch between k1 and k2 with Catmull-Rom tangents taken from the neighbours, scaled
// for uneven key spacing.
glm::vec3 curve(glm::vec3 AnimationKey::*channel, const Knot& k0, const Knot& k1, const Knot& k2, const Knot& k3,
                float time) {
  const glm::vec3 p0 = k0.key->*channel, p1 = k1.key->*channel, p2 = k2.key->*channel, p3 = k3.key->*channel;
  const float h = k2.time - k1.time;
  const glm::vec3 m1 = (p2 - p0) / (k2.time - k0.time) * h;
  const glm::vec3 m2 = (p3 - p1) / (k3.time - k1.time) * h;
  const float u = (time - k1.time) / h;
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * p1 + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * p2 + (u3 - u2) * m2;
}

}  // namespace

bool AnimationClip::valid() const {
  if (!(length > 0) || keys.empty() || keys.front().time != 0.f || !(keys.back().time < length)) return false;
  for (size_t i = 1; i < keys.size(); ++i)
    if (!(keys[i].time > keys[i - 1].time)) return false;
  return true;
}

AnimationPose AnimationClip::sample(float time) const {
  if (keys.size() == 1) return {keys[0].position, keys[0].eulerAngles, keys[0].scale};
  float t = std::fmod(time, length);
  if (t < 0) t += length;
  if (t >= length) t = 0;  // a tiny negative time wrapped onto the very end of the loop
  int i = static_cast<int>(keys.size()) - 1;
  while (keys[static_cast<size_t>(i)].time > t) --i;
  const Knot k0 = knotAt(*this, i - 1), k1 = knotAt(*this, i), k2 = knotAt(*this, i + 1), k3 = knotAt(*this, i + 2);
  AnimationPose pose;
  pose.position = curve(&AnimationKey::position, k0, k1, k2, k3, t);
  pose.eulerAngles = curve(&AnimationKey::eulerAngles, k0, k1, k2, k3, t);
  pose.scale = animatesScale ? curve(&AnimationKey::scale, k0, k1, k2, k3, t) : glm::vec3(1.f);
  return pose;
}

}  // namespace nock
