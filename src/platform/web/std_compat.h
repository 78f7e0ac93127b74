// The C++20 pieces that the browser build's standard library (libc++ 13) does not have yet, included ahead
// of every source of that build: std::bit_cast and the floating-point std::to_chars / std::from_chars. They
// give the same characters and values as the full library, so a trace reads the same in both builds.
#pragma once
#include <type_traits>

#include "charconv_compat.h"

namespace std {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
  return nock::compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return nock::compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
  return nock::compat::withFormat(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
  return nock::compat::withFormat(first, last, value, fmt, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return nock::compat::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return nock::compat::parse(first, last, value);
}

}  // namespace std
