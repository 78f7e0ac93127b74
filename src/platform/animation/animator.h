#pragma once
// Plays named looping clips on its object's local placement. One state plays at a time; it advances by
// scaled game time in the frame update, so a paused game holds the pose.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "platform/animation/animation_clip.h"

namespace nock {

class Animator : public Behaviour<Animator> {
 public:
  Animator() = default;
  // A copy takes the states and the speed, and starts idle.
  Animator(const Animator& other) : Behaviour(other), speed(other.speed), states_(other.states_) {}

  // Playback rate: 1 plays the clips at their authored speed.
  float speed = 1.f;

  // Adds (or replaces) a state; a clip that is not valid is refused with a log line.
  bool addState(std::string name, AnimationClip clip);
  bool hasState(std::string_view name) const { return find(name) >= 0; }

  // Restarts the named state from its beginning. An unknown name only writes a log line.
  void Play(std::string_view stateName);

  // The playing state's name, empty while idle, and the authored time into its loop.
  std::string_view currentState() const;
  float stateTime() const { return time_; }

 protected:
  void update() override;

 private:
  struct State {
    std::string name;
    AnimationClip clip;
  };
  int find(std::string_view name) const;

  std::vector<State> states_;
  int current_ = -1;
  float time_ = 0.f;
};

}  // namespace nock
