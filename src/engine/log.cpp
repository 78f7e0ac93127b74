#include "engine/log.h"

#include <cstdio>
#include <string>

#include "engine/engine.h"

namespace nock {

namespace {

// The text as one printable line: control characters are written as escapes, so a quoted file name or
// key holding a newline cannot split the line, and bytes that are no UTF-8 become U+FFFD.
void appendPrintableLine(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = utf8SequenceAt(text, i);
    const auto c = static_cast<unsigned char>(text[i]);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else if (length == 1 && (c < 0x20 || c == 0x7F)) {
      if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c == '\t') out += "\\t";
      else {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
      }
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  out += '\n';
}

}  // namespace

void logLine(std::string_view text) {
  // Kept from line to line, so that a log line in a steady frame allocates nothing.
  thread_local std::string line = [] {
    std::string room;
    room.reserve(512);
    return room;
  }();
  line.clear();
  appendPrintableLine(line, text);
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "log").field("text", text);
}

}  // namespace nock
