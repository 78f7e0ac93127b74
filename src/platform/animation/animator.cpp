/*
 * Holds named clips and writes the playing one's pose to the object's transform each frame. Play
 * picks a state by index and rewinds the clock; update moves the clock on and samples the clip.
 * While the index is -1, update leaves the transform alone.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace nock {

bool Animator::addState(std::string name, AnimationClip clip) {
  // Later code relies on this check: update divides by the length in fmod, and sample walks back
  // to a key at or before the time, which needs a first key at 0.
  if (!clip.valid()) {
    logLine("Animator: clip for state \"" + name +
            "\" was refused (keys must start at 0, rise strictly and end before the loop length)");
    return false;
  }
  const int existing = find(name);
  if (existing >= 0) {
    states_[static_cast<size_t>(existing)].clip = std::move(clip);
    // The old time belongs to the replaced clip, so a playing state starts over.
    if (existing == current_) time_ = 0;
    return true;
  }
  states_.push_back({std::move(name), std::move(clip)});
  return true;
}

int Animator::find(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view stateName) {
  const int index = find(stateName);
  if (index < 0) {
    logLine("Animator on " + gameObject().name() + " has no state \"" + std::string(stateName) + "\"");
    return;
  }
  current_ = index;
  time_ = 0;
}

std::string_view Animator::currentState() const {
  return current_ >= 0 ? std::string_view(states_[static_cast<size_t>(current_)].name) : std::string_view();
}

void Animator::update() {
  if (current_ < 0) return;
  const AnimationClip& clip = states_[static_cast<size_t>(current_)].clip;
  // Kept inside one loop so a long session does not lose float precision.
  time_ = std::fmod(time_ + Time::deltaTime() * speed, clip.length);
  // fmod keeps the sign, so a negative speed can give -0.25, which becomes 1.75 in a 2 second
  // loop.
  if (time_ < 0) time_ += clip.length;
  const AnimationPose pose = clip.sample(time_);
  Transform& t = transform();
  t.setLocalPosition(pose.position);
  t.setLocalEulerAngles(pose.eulerAngles);
  if (clip.animatesScale) t.setLocalScale(pose.scale);
}

}  // namespace nock
