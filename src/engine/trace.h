#pragma once
// The trace: one line of JSON for every effect a player could see or hear. The headless runner writes it
// to a file, tests and the script runner's `until` listen to it.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace nock {

class Trace;

// Length of the well-formed UTF-8 character that starts at s[i]; 0 when the byte there starts none.
size_t utf8SequenceAt(std::string_view s, size_t i);

// Builds one event in the trace's reusable buffer; the event is written when the builder goes out of scope.
// While nothing listens to the trace, the builder writes nothing at all.
class TraceEvent {
 public:
  TraceEvent(Trace& trace, std::string_view ev);
  ~TraceEvent();
  TraceEvent(const TraceEvent&) = delete;
  TraceEvent& operator=(const TraceEvent&) = delete;

  TraceEvent& field(std::string_view key, std::string_view value);
  TraceEvent& field(std::string_view key, const char* value) { return field(key, std::string_view(value)); }
  TraceEvent& field(std::string_view key, const std::string& value) { return field(key, std::string_view(value)); }
  TraceEvent& field(std::string_view key, int value) { return field(key, static_cast<int64_t>(value)); }
  TraceEvent& field(std::string_view key, int64_t value);
  TraceEvent& field(std::string_view key, float value);
  TraceEvent& field(std::string_view key, bool value);
  TraceEvent& field(std::string_view key, glm::vec3 value);

 private:
  void key(std::string_view k);
  void notePrimary(size_t begin);
  Trace& trace_;
  bool on_;
};

class Trace {
 public:
  // ev: the event kind; primary: the text of the event's first field (what `until EVENT VALUE` matches);
  // line: the whole JSON line without the newline.
  using Listener = std::function<void(std::string_view ev, std::string_view primary, std::string_view line)>;

  Trace();

  // The frame number and the real-time clock stamped on every event.
  void setClock(int64_t frame, double seconds) { frame_ = frame; seconds_ = seconds; }

  int addListener(Listener listener);
  void removeListener(int id);
  // Whether anything listens: a trace point with costly fields to gather asks first.
  bool listened() const { return !listeners_.empty(); }
  // A buffer for a trace point to gather one field's text in before handing it to its event.
  std::string& scratch() { return scratch_; }

  // A JSON string of any bytes: bytes that are no part of a UTF-8 character become U+FFFD, so every line
  // is valid UTF-8 JSON whatever it quotes.
  static void appendJsonString(std::string& out, std::string_view s);
  static void appendNumber(std::string& out, float v);

 private:
  friend class TraceEvent;
  void begin(std::string_view ev);
  void finish();

  std::string line_;
  std::string ev_;
  int64_t frame_ = 0;
  double seconds_ = 0;
  int nextId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
  bool hasPrimary_ = false;
  std::string primary_;
  std::string scratch_;
  // The copies handed to the listeners, one set per depth of events traced from inside a listener, kept
  // from event to event so that a steady frame allocates nothing.
  struct Copy {
    std::string line, ev, primary;
  };
  std::deque<Copy> copies_;  // a deque: a deeper set never moves the ones being listened to
  size_t depth_ = 0;
};

}  // namespace nock
