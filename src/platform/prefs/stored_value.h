#pragma once
// A preference entry's value as the database holds it, whatever it was written with, and the readings of
// it as each type the game asks for. A reading converts only what it can hold without losing anything;
// anything else has no reading, and the entry counts as missing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nock {

struct StoredValue {
  enum class Kind { Integer, Real, Text, Null, Blob };
  Kind kind = Kind::Null;
  int64_t integer = 0;
  double real = 0;
  std::string_view bytes;  // of Text and Blob

  // How the value shows in a log line: its kind and a short, printable form of it.
  std::string describe() const;
};

// A whole number in the int range: an integer, a real without a fraction, or text that spells one.
std::optional<int> storedAsInt(const StoredValue& v);
// A finite number within the float range: an integer a float holds exactly, a real, or text that spells one.
std::optional<float> storedAsFloat(const StoredValue& v);
// Text as it is; a number as it is written in decimals.
std::optional<std::string> storedAsString(const StoredValue& v);

}  // namespace nock
