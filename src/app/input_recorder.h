#pragma once
// Writes what the player did, frame by frame, as a script that drives the game the same way again: the
// pointer in window fractions, the keys, the typed text, and the frames between them.
#include <cstdint>
#include <fstream>
#include <string>

#include <glm/vec2.hpp>

#include "engine/system.h"

namespace nock {

class Input;

class InputRecorder : public System {
 public:
  // Add it to the engine right after the input, so it sees each frame's input state.
  InputRecorder(const Input& input, const std::string& path);
  ~InputRecorder() override;
  bool ok() const { return out_.good(); }
  void beginFrame() override;
  // Writes the frames since the last event and the end of the run.
  void finish();

  // The window fraction that gives back exactly this pixel when the runner scales it by the screen size.
  static float exactFraction(float pixel, float size);

 private:
  void flushGap();
  void point(const char* verb, glm::vec2 pixels);

  const Input& input_;
  std::ofstream out_;
  int64_t idle_ = 0;
  glm::vec2 last_{-1.f};
  glm::vec2 stick_{0.f};
  float pull_ = 0;
  bool finished_ = false;
};

}  // namespace nock
