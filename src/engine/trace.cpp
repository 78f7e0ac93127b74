/*
 * Builds one JSON line per event and delivers it to the listeners. A TraceEvent calls begin on
 * construction, its field calls append to the trace's shared line_, and its destructor calls
 * finish, which closes the line and passes it on. Because the buffer is shared, an event must be
 * finished before another begins. A listener may raise its own events, since it reads a copy.
 */
#include "engine/trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace nock {

// The index must be below s.size(), as the first byte is read unchecked.
size_t utf8SequenceAt(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  size_t length = 0;
  uint32_t code = 0;
  // C0 and C1 could only start overlong forms, and F5 upward would exceed U+10FFFF, so the lead
  // ranges leave them out.
  if (b >= 0xC2 && b <= 0xDF) length = 2, code = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) length = 3, code = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4) length = 4, code = b & 0x07;
  else return 0;
  if (s.size() - i < length) return 0;
  // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, a character of
  // length 3.
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are no characters.
  static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

void Trace::appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    const size_t length = utf8SequenceAt(s, i);
    if (length == 0) {  // a byte that is no part of a character: the replacement character stands for it
      out += "\\ufffd";
      // Skipping a single byte lets decoding pick up again at the next character: a cut-off E2 82
      // followed by A gives two replacements and then A.
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(s.substr(i, length));
      i += length;
      continue;
    }
    ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void Trace::appendNumber(std::string& out, float v) {
  if (!std::isfinite(v)) {  // JSON has no NaN or infinity
    out += "null";
    return;
  }
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest round-trip form: deterministic
  out.append(buf, res.ptr);
}

Trace::Trace() {
  // Room for the longest lines a frame writes, so that a first event of a kind allocates nothing.
  line_.reserve(2048);
  primary_.reserve(256);
  scratch_.reserve(512);
  // And for the copies listeners get, to the depth at which events raised by listeners usually stop.
  copies_.resize(4);
  for (Copy& c : copies_) {
    c.line.reserve(line_.capacity());
    c.ev.reserve(64);
    c.primary.reserve(primary_.capacity());
  }
}

int Trace::addListener(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a later listener.
  return nextId_++;
}

void Trace::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Trace::begin(std::string_view ev) {
  line_.clear();
  ev_.assign(ev);
  hasPrimary_ = false;
  primary_.clear();
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, frame_);
  line_ += "{\"f\":";
  line_.append(buf, res.ptr);
  line_ += ",\"t\":";
  // Four fixed decimals, so 0.2 seconds in frame 12 opens the line as {"f":12,"t":0.2000 and the
  // event kind follows.
  res = std::to_chars(buf, buf + sizeof buf, seconds_, std::chars_format::fixed, 4);
  line_.append(buf, res.ptr);
  line_ += ",\"ev\":";
  appendJsonString(line_, ev);
}

void Trace::finish() {
  line_ += '}';
  // Listeners may emit events of their own; give them copies so the buffer can be reused.
  if (listeners_.empty()) return;
  // The depth is the number of deliveries in progress. An event raised by a listener of the
  // outermost one uses copies_[1], leaving copies_[0] intact for the listeners still to be called.
  if (depth_ == copies_.size()) {
    copies_.emplace_back();
    copies_.back().line.reserve(line_.capacity());
  }
  Copy& copy = copies_[depth_++];
  copy.line.assign(line_);
  copy.ev.assign(ev_);
  copy.primary.assign(primary_);
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(copy.ev, copy.primary, copy.line);
  --depth_;
}

// The answer is kept for the builder's lifetime, so a listener added halfway cannot make the
// destructor finish a line that was never begun.
TraceEvent::TraceEvent(Trace& trace, std::string_view ev) : trace_(trace), on_(trace.listened()) {
  if (on_) trace_.begin(ev);
}

TraceEvent::~TraceEvent() {
  if (on_) trace_.finish();
}

void TraceEvent::key(std::string_view k) {
  // The comma can be written unconditionally because begin has already put fields in the line.
  trace_.line_ += ',';
  Trace::appendJsonString(trace_.line_, k);
  trace_.line_ += ':';
}

void TraceEvent::notePrimary(size_t begin) {
  if (trace_.hasPrimary_) return;
  trace_.hasPrimary_ = true;
  std::string_view v(trace_.line_);
  v = v.substr(begin);
  // The primary is the bare value, so enclosing quotes are dropped.
  if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
  trace_.primary_.assign(v);
}

TraceEvent& TraceEvent::field(std::string_view k, std::string_view value) {
  if (!on_) return *this;
  key(k);
  Trace::appendJsonString(trace_.line_, value);
  // The raw value is stored, not the escaped JSON: a quote mark in it reaches listeners without a
  // backslash.
  if (!trace_.hasPrimary_) {
    trace_.hasPrimary_ = true;
    trace_.primary_.assign(value);
  }
  return *this;
}

TraceEvent& TraceEvent::field(std::string_view k, int64_t value) {
  if (!on_) return *this;
  key(k);
  // Taken after the key, so that only the value becomes the primary: for "on":true it is true.
  size_t begin = trace_.line_.size();
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  trace_.line_.append(buf, res.ptr);
  notePrimary(begin);
  return *this;
}

TraceEvent& TraceEvent::field(std::string_view k, float value) {
  if (!on_) return *this;
  key(k);
  size_t begin = trace_.line_.size();
  Trace::appendNumber(trace_.line_, value);
  notePrimary(begin);
  return *this;
}

TraceEvent& TraceEvent::field(std::string_view k, bool value) {
  if (!on_) return *this;
  key(k);
  size_t begin = trace_.line_.size();
  trace_.line_ += value ? "true" : "false";
  notePrimary(begin);
  return *this;
}

TraceEvent& TraceEvent::field(std::string_view k, glm::vec3 value) {
  if (!on_) return *this;
  key(k);
  // The offset precedes the bracket, so a vector that comes first gives a primary such as [1,0,2].
  size_t begin = trace_.line_.size();
  trace_.line_ += '[';
  Trace::appendNumber(trace_.line_, value.x);
  trace_.line_ += ',';
  Trace::appendNumber(trace_.line_, value.y);
  trace_.line_ += ',';
  Trace::appendNumber(trace_.line_, value.z);
  trace_.line_ += ']';
  notePrimary(begin);
  return *this;
}

}  // namespace nock
