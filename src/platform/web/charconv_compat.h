#pragma once
// Floating-point to_chars / from_chars on top of the C library, for a standard library that lacks them:
// the shortest digits that read back as the same value, the fixed and exponent forms with a precision,
// and reading the general form. The characters and values match the full library's.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace nock::compat {

using std::chars_format;
using std::errc;
using std::from_chars_result;
using std::is_same_v;
using std::to_chars_result;


template <class T>
T parseBack(const char* s) {
  if constexpr (is_same_v<T, float>) return std::strtof(s, nullptr);
  else return std::strtod(s, nullptr);
}

inline to_chars_result copyOut(char* first, char* last, const char* text, std::size_t n) {
  if (static_cast<std::size_t>(last - first) < n) return {last, errc::value_too_large};
  std::memcpy(first, text, n);
  return {first + n, errc()};
}

// The shortest digits that read back as the same value, written in whichever of the plain and the
// exponent forms is shorter (the plain one on a tie), as the full library does.
template <class T>
to_chars_result shortest(char* first, char* last, T value) {
  char buf[64];
  if (value != value) return copyOut(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
  if (value == static_cast<T>(1) / static_cast<T>(0)) return copyOut(first, last, "inf", 3);
  if (value == static_cast<T>(-1) / static_cast<T>(0)) return copyOut(first, last, "-inf", 4);
  if (value == 0) return copyOut(first, last, std::signbit(value) ? "-0" : "0", std::signbit(value) ? 2 : 1);
  const int maxDigits = is_same_v<T, float> ? 9 : 17;
  int digits = 1;
  for (; digits < maxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    if (parseBack<T>(buf) == value) break;
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
  // buf: [-]d[.ddd]e(+|-)xx
  const bool negative = buf[0] == '-';
  char mantissa[32] = {};
  int m = 0;
  const char* p = buf + (negative ? 1 : 0);
  for (; *p != 'e'; ++p)
    if (*p != '.') mantissa[m++] = *p;
  const int exponent = std::atoi(p + 1);
  char sci[64];
  int s = 0;
  if (negative) sci[s++] = '-';
  sci[s++] = mantissa[0];
  if (m > 1) {
    sci[s++] = '.';
    for (int i = 1; i < m; ++i) sci[s++] = mantissa[i];
  }
  s += std::snprintf(sci + s, sizeof sci - s, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  char fixed[400];
  int f = 0;
  if (negative) fixed[f++] = '-';
  if (exponent < 0) {
    fixed[f++] = '0';
    fixed[f++] = '.';
    for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
    for (int i = 0; i < m; ++i) fixed[f++] = mantissa[i];
  } else if (exponent + 1 >= m) {
    // A whole number: its exact digits, which are as many as the shortest ones padded with zeros.
    f += std::snprintf(fixed + f, sizeof fixed - f, "%.0f", static_cast<double>(negative ? -value : value));
  } else {
    for (int i = 0; i < m; ++i) {
      if (i == exponent + 1) fixed[f++] = '.';
      fixed[f++] = mantissa[i];
    }
  }
  return f <= s ? copyOut(first, last, fixed, f) : copyOut(first, last, sci, s);
}

template <class T>
to_chars_result withFormat(char* first, char* last, T value, chars_format fmt, int precision) {
  char buf[400];
  const char conv = fmt == chars_format::fixed ? 'f' : fmt == chars_format::scientific ? 'e' : 'g';
  const char spec[] = {'%', '.', '*', conv, 0};
  const int n = std::snprintf(buf, sizeof buf, spec, precision, static_cast<double>(value));
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return {last, errc::value_too_large};
  return copyOut(first, last, buf, static_cast<std::size_t>(n));
}

// The general format: what strtod reads, less the leading blanks, the plus sign and the hex form that
// from_chars does not take. Out of range leaves the value as it was.
template <class T>
from_chars_result parse(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' ||
                     *p == 'N'))
    return {first, errc::invalid_argument};
  char buf[128];
  std::size_t n = static_cast<std::size_t>(last - first);
  if (n >= sizeof buf) n = sizeof buf - 1;
  std::memcpy(buf, first, n);
  buf[n] = 0;
  // "0x..." is read as the zero before the x.
  const std::size_t zero = static_cast<std::size_t>(p - first);
  if (n > zero + 1 && buf[zero] == '0' && (buf[zero + 1] == 'x' || buf[zero + 1] == 'X')) buf[zero + 1] = 0;
  char* end = nullptr;
  errno = 0;
  T v;
  if constexpr (is_same_v<T, float>) v = std::strtof(buf, &end);
  else v = std::strtod(buf, &end);
  if (end == buf) return {first, errc::invalid_argument};
  const char* stop = first + (end - buf);
  // The C library also says so for a tiny value that is still there; only a lost one is out of range.
  if (errno == ERANGE && (v == 0 || std::isinf(v))) return {stop, errc::result_out_of_range};
  value = v;
  return {stop, errc()};
}

}  // namespace nock::compat
