#pragma once
// Drives the engine one physics step per frame: a frame of exactly the fixed step runs exactly one.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace nock::test {

constexpr float kStep = Engine::kFixedDeltaTime;

inline void steps(Engine& engine, int n = 1) {
  for (int i = 0; i < n; ++i) engine.frame(kStep);
}

// Collects the engine's log lines.
struct LogLines {
  explicit LogLines(Engine& engine) : engine_(engine) {
    id_ = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view) {
      if (ev == "log") lines.emplace_back(primary);
    });
  }
  ~LogLines() { engine_.trace().removeListener(id_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  std::vector<std::string> lines;

 private:
  Engine& engine_;
  int id_ = 0;
};

}  // namespace nock::test
