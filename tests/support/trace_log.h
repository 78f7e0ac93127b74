#pragma once
// Collects the trace lines of one engine so a test can look for the events it expects.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace nock::test {

class TraceLog {
 public:
  explicit TraceLog(Engine& engine) : engine_(engine) {
    id_ = engine_.trace().addListener([this](std::string_view ev, std::string_view, std::string_view line) {
      events_.push_back({std::string(ev), std::string(line)});
    });
  }
  ~TraceLog() { engine_.trace().removeListener(id_); }

  std::vector<std::string> lines(std::string_view ev) const {
    std::vector<std::string> out;
    for (const auto& e : events_)
      if (e.ev == ev) out.push_back(e.line);
    return out;
  }
  void clear() { events_.clear(); }

 private:
  struct Event {
    std::string ev, line;
  };
  Engine& engine_;
  int id_ = 0;
  std::vector<Event> events_;
};

}  // namespace nock::test
