/*
 * Reads text one character at a time; stepping and counting go through decodeUtf8(), so a
 * malformed byte counts as one character everywhere.
 */
#include "platform/ui/utf8.h"

namespace nock {

namespace {
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// i must be below s.size(), as the first byte is read unchecked.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
  const auto c0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  uint32_t cp = 0;
  if (c0 < 0x80) {
    ++i;
    return c0;
  } else if ((c0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = c0 & 0x1F;
  } else if ((c0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = c0 & 0x0F;
  } else if ((c0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = c0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short at the end
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if (!continuation(c)) {
      // Skips only the lead byte; the next call reads the following bytes afresh.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

size_t nextCharBoundary(std::string_view s, size_t i) {
  if (i >= s.size()) return s.size();
  decodeUtf8(s, i);
  return i;
}

size_t prevCharBoundary(std::string_view s, size_t i) {
  if (i == 0) return 0;
  if (i > s.size()) i = s.size();
  // Step back over continuation bytes to a lead byte, then check that its sequence really ends at i.
  size_t j = i - 1;
  int back = 0;
  while (j > 0 && back < 3 && continuation(static_cast<unsigned char>(s[j]))) {
    --j;
    ++back;
  }
  size_t k = j;
  decodeUtf8(s, k);
  // For C3 A9 with i = 2, decoding from j = 0 ends at 2, so the answer is 0. For 61 A9 it ends at
  // 1, so the stray last byte is stepped over alone, giving 1.
  return k == i ? j : i - 1;
}

size_t countChars(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) decodeUtf8(s, i);
  return n;
}

}  // namespace nock
