#pragma once
// A platform facility that takes part in the frame: input, physics, audio, rendering.
namespace nock {

class System {
 public:
  virtual ~System() = default;
  // Step 1 of the frame: platform events become this frame's input state.
  virtual void beginFrame() {}
  // Part of each fixed step, after the components' fixedUpdate: step the world, deliver trigger entries.
  virtual void physicsStep(float /*dt*/) {}
  // Step 6: draw, and advance what follows real time (audio).
  virtual void render() {}
  // After the end-of-frame work (destroys, scene loads).
  virtual void endFrame() {}
};

}  // namespace nock
