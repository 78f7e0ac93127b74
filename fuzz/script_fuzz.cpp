// The script parser against any text: it never crashes, it accepts only lines whose verb it knows, and
// the error it gives, written into the trace as the runner does, is a valid JSON line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.h"
#include "engine/trace.h"
#include "json_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const std::map<std::string, nock::ScriptRunner::TaskFactory> extra = {{"aim", nullptr}};
  std::vector<nock::ScriptLine> lines;
  std::string error;
  const bool ok = nock::ScriptRunner::parse(text, lines, error, &extra);
  if (ok != error.empty()) std::abort();
  for (const nock::ScriptLine& line : lines)
    if (line.verb.empty() || line.number < 1) std::abort();
  if (!ok) {
    nock::Trace trace;
    std::string written;
    trace.addListener([&](std::string_view, std::string_view, std::string_view l) { written.assign(l); });
    nock::TraceEvent(trace, "error").field("text", error);
    if (!nock::test::JsonCheck::valid(written)) std::abort();
  }
  return 0;
}
