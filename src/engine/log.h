#pragma once
#include <string_view>

namespace nock {

// The engine log: plain text lines without levels, to standard error and to the trace.
void logLine(std::string_view text);

}  // namespace nock
