/*
 * Turns a database value of whatever kind into the int, float or string a caller wants, or into
 * nothing when the value doesn't fit. Each reading switches on the kind; numeric text is parsed
 * first and then passes the same range checks as a stored number. Null and Blob fall to the
 * default branch and have no reading.
 */
#include "platform/prefs/stored_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace nock {

namespace {

template <typename T>
bool parseWhole(std::string_view s, T& out) {
  // from_chars takes no leading spaces or plus sign, and stops at the first character it can't
  // use. Reaching the end is therefore what rejects "12abc", although out already holds 12 by
  // then; callers read out only on true.
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, out);
  return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

std::optional<int> intOfReal(double d) {
  // The range is tested before the cast because converting an out-of-range double to int is
  // undefined behaviour.
  if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

std::optional<float> floatOfReal(double d) {
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

}  // namespace

std::string StoredValue::describe() const {
  // 32 characters hold the longest int64 (20) and the longest shortest-form double (24), so the
  // to_chars error code needs no check.
  char buf[32];
  switch (kind) {
    case Kind::Integer: return "the integer " + std::string(buf, std::to_chars(buf, buf + sizeof buf, integer).ptr);
    case Kind::Real: return "the number " + std::string(buf, std::to_chars(buf, buf + sizeof buf, real).ptr);
    case Kind::Null: return "no value (NULL)";
    case Kind::Blob: return "binary data of " + std::to_string(bytes.size()) + " bytes";
    case Kind::Text: break;
  }
  constexpr size_t kShown = 32;
  std::string text = "the text \"" + std::string(bytes.substr(0, kShown));
  // Text of 33 bytes shows its first 32 and then dots; text of exactly 32 shows whole.
  return text + (bytes.size() > kShown ? "...\"" : "\"");
}

std::optional<int> storedAsInt(const StoredValue& v) {
  switch (v.kind) {
    case StoredValue::Kind::Integer:
      if (v.integer < std::numeric_limits<int>::min() || v.integer > std::numeric_limits<int>::max()) return std::nullopt;
      return static_cast<int>(v.integer);
    case StoredValue::Kind::Real: return intOfReal(v.real);
    case StoredValue::Kind::Text: {
      int64_t whole = 0;
      if (parseWhole(v.bytes, whole)) return storedAsInt({StoredValue::Kind::Integer, whole, 0, {}});
      double d = 0;
      // Text that isn't a plain int64 gets a second chance as a real: "5.0" and "1e3" read as 5
      // and 1000, while "5.5" has no reading.
      if (parseWhole(v.bytes, d)) return intOfReal(d);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<float> storedAsFloat(const StoredValue& v) {
  switch (v.kind) {
    case StoredValue::Kind::Integer: {
      // Exactly held: within 2^24 every integer is; beyond it only those the rounding leaves unchanged.
      constexpr int64_t kExact = int64_t{1} << 24;
      if (v.integer >= -kExact && v.integer <= kExact) return static_cast<float>(v.integer);
      const float f = static_cast<float>(v.integer);
      // The largest int64 rounds up to 2^63 as a float, which the cast back on the next line
      // couldn't hold.
      if (static_cast<double>(f) >= 0x1p63 || static_cast<double>(f) < -0x1p63) return std::nullopt;
      // The round trip shows whether rounding changed the value: 16777217 becomes 16777216 and is
      // refused, 16777218 survives.
      if (static_cast<int64_t>(f) != v.integer) return std::nullopt;
      return f;
    }
    case StoredValue::Kind::Real: return floatOfReal(v.real);
    case StoredValue::Kind::Text: {
      double d = 0;
      if (parseWhole(v.bytes, d)) return floatOfReal(d);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<std::string> storedAsString(const StoredValue& v) {
  char buf[32];
  switch (v.kind) {
    case StoredValue::Kind::Text: return std::string(v.bytes);
    case StoredValue::Kind::Integer: return std::string(buf, std::to_chars(buf, buf + sizeof buf, v.integer).ptr);
    case StoredValue::Kind::Real:
      // Without this test to_chars would write "inf" or "nan" as if it were a number.
      if (!std::isfinite(v.real)) return std::nullopt;
      return std::string(buf, std::to_chars(buf, buf + sizeof buf, v.real).ptr);
    default: return std::nullopt;
  }
}

}  // namespace nock
