/*
 * Makes two passes over the text: one checks the bytes as UTF-8 without moving the cursor, then a
 * recursive descent parser moves pos_ forward through the grammar. Nothing is built from the
 * input; the result is only yes or no. The first failure fails the whole check, so the cursor is
 * never wound back.
 */
#pragma once
// A strict check that a trace line is one JSON value in valid UTF-8: what any JSON Lines reader accepts.
#include <cctype>
#include <cstdint>
#include <string_view>

namespace nock::test {

class JsonCheck {
 public:
  static bool valid(std::string_view text) {
    JsonCheck c(text);
    // The byte check goes first because string() lets bytes from 0x80 up through unexamined. The
    // position test rejects leftovers, as in `{} x`, but allows trailing blanks.
    return c.utf8() && c.value(0) && (c.space(), c.pos_ == text.size());
  }

 private:
  explicit JsonCheck(std::string_view s) : s_(s) {}

  bool utf8() const {
    for (size_t i = 0; i < s_.size();) {
      const auto b = static_cast<unsigned char>(s_[i]);
      size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
      if (n == 0 || s_.size() - i < n) return false;
      // Keeps the lead byte's payload bits: 0xC3 with n = 2 is masked by 0x1F to 3, and a
      // following 0xA9 makes 0xE9.
      uint32_t code = n == 1 ? b : b & (0x7F >> n);
      for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s_[i + k]);
        if ((t & 0xC0) != 0x80) return false;
        code = (code << 6) | (t & 0x3F);
      }
      static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
      // Rejects overlong forms, such as E0 80 80, which decodes to 0 where three bytes must reach
      // 0x800.
      if (code < kLeast[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
      i += n;
    }
    return true;
  }
  void space() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool eat(char c) {
    space();
    if (pos_ < s_.size() && s_[pos_] == c) return ++pos_, true;
    return false;
  }
  bool word(std::string_view w) {
    if (s_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }
  bool digits() {
    const size_t from = pos_;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
    return pos_ > from;
  }
  bool number() {
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    // A leading zero stands alone: `01` ends after the 0, and the leftover 1 fails in the caller.
    if (pos_ < s_.size() && s_[pos_] == '0') ++pos_;
    else if (!digits()) return false;
    if (pos_ < s_.size() && s_[pos_] == '.' && (++pos_, !digits())) return false;
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (!digits()) return false;
    }
    return true;
  }
  bool string() {
    if (!eat('"')) return false;
    while (pos_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[pos_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (pos_ >= s_.size()) return false;
      const char e = s_[pos_++];
      if (e == 'u') {
        for (int k = 0; k < 4; ++k, ++pos_)
          if (pos_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[pos_]))) return false;
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }
  bool value(int depth) {
    // Bounds the recursion, and so the stack, on deeply nested input.
    if (depth > 64) return false;
    space();
    if (pos_ >= s_.size()) return false;
    const char c = s_[pos_];
    if (c == '"') return string();
    if (c == '{') {
      ++pos_;
      // An empty object is accepted only here; after a comma a key must follow, so `{"a":1,}`
      // fails.
      if (eat('}')) return true;
      do {
        if (!string() || !eat(':') || !value(depth + 1)) return false;
      } while (eat(','));
      return eat('}');
    }
    if (c == '[') {
      ++pos_;
      if (eat(']')) return true;
      do {
        if (!value(depth + 1)) return false;
      } while (eat(','));
      return eat(']');
    }
    if (c == 't') return word("true");
    if (c == 'f') return word("false");
    if (c == 'n') return word("null");
    // Any other character lands here and fails unless it starts a number.
    return number();
  }

  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace nock::test
