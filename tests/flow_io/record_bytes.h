#pragma once
// Builds data file bytes by hand, one field of the record layout at a time, so that the tests state the
// layout independently of the game's own writer.
#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "flow/DataFileRecord.h"

namespace nock::test {

class RecordBytes {
 public:
  RecordBytes& raw(std::initializer_list<int> bytes) {
    for (int b : bytes) out_.push_back(static_cast<char>(b));
    return *this;
  }
  // A length-prefixed string shorter than 128 bytes: a single count byte, then the text.
  RecordBytes& str(std::string_view s) {
    assert(s.size() < 128);
    out_.push_back(static_cast<char>(s.size()));
    out_.append(s);
    return *this;
  }
  RecordBytes& text(std::string_view s) {
    out_.append(s);
    return *this;
  }
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

inline const std::vector<std::string_view> kMemberNames = {"sensivity", "music_volume", "sound_volume",
                                                          "bs_arcade", "bs_time", "bs_distance"};

inline RecordBytes& headerAndLibrary(RecordBytes& b) {
  b.raw({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});
  b.raw({0x0C, 2, 0, 0, 0}).str(kDataFileLibrary);
  return b;
}

// The whole file as the game writes it, around the 24 value bytes given.
inline std::string dataFileBytes(std::initializer_list<int> values) {
  RecordBytes b;
  headerAndLibrary(b);
  b.raw({0x05, 1, 0, 0, 0}).str("IO+DataFile").raw({6, 0, 0, 0});
  for (auto name : kMemberNames) b.str(name);
  b.raw({0, 0, 0, 0, 0, 0});
  b.raw({11, 11, 11, 8, 8, 11});
  b.raw({2, 0, 0, 0});
  b.raw(values);
  b.raw({0x0B});
  return b.bytes();
}

// 1, 1, 1, 0, 0, 0: the first-run values.
inline std::string defaultFileBytes() {
  return dataFileBytes({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F,  //
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
}

}  // namespace nock::test
