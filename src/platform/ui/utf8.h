#pragma once
// Walking UTF-8 text by characters: labels and text fields count and edit characters, not bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nock {

// The character starting at byte i; advances i past it. A malformed byte reads as U+FFFD and is skipped
// alone, so broken text still shows and edits.
uint32_t decodeUtf8(std::string_view s, size_t& i);
// Byte index of the character after / before the one at byte i, clamped to the text.
size_t nextCharBoundary(std::string_view s, size_t i);
size_t prevCharBoundary(std::string_view s, size_t i);
size_t countChars(std::string_view s);

}  // namespace nock
