#pragma once
#include <string_view>

namespace nock {

// The engine log: plain text lines without levels, to standard error and to the trace. On standard error a
// line stays one line of UTF-8 whatever it quotes (control characters are escaped); the trace keeps the text.
void logLine(std::string_view text);

}  // namespace nock
