#include "engine/log.h"

#include <cstdio>

#include "engine/engine.h"

namespace nock {

void logLine(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "log").field("text", text);
}

}  // namespace nock
