/*
 * Checks the two functions that turn the stored game values into bytes and back, on strings in
 * memory with no file involved. Hand-written bytes fix the layout in both directions, and round
 * trips compare bit patterns. For the decoder, ClassSpec describes a class record field by field,
 * a test alters the fields it needs, and fileOf puts the bytes together. A good record must give
 * ok() and the expected values; a bad one must give an error text with the reason.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "flow/DataFileRecord.h"
#include "record_bytes.h"

namespace nock {
namespace {

using test::dataFileBytes;
using test::defaultFileBytes;
using test::RecordBytes;

struct ExactCase {
  const char* name;
  DataFile values;
  std::string bytes;
};

// Numbers are stored lowest byte first: 100000 is 0x000186A0 and appears as A0 86 01 00, and -3 as
// FD FF FF FF. A sensitivity of 2.5 must pass here, as the decoder hands on what it reads; it is
// IO that replaces values out of range.
std::vector<ExactCase> exactCases() {
  return {
      {"first-run values", DataFile{}, defaultFileBytes()},
      // 0.5 = 0x3F000000, 0.25 = 0x3E800000, 0.75 = 0x3F400000, 250 = 0xFA, -3 = 0xFFFFFFFD, 17.5 = 0x418C0000
      {"played values",
       DataFile{0.5f, 0.25f, 0.75f, 250, -3, 17.5f},
       dataFileBytes({0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x40, 0x3F,  //
                      0xFA, 0x00, 0x00, 0x00, 0xFD, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x8C, 0x41})},
      // 2.5 = 0x40200000, 0 = 0, 1 = 0x3F800000, 100000 = 0x000186A0, 7 = 0x07, 123.25 = 0x42F68000
      {"high sensitivity, silent music",
       DataFile{2.5f, 0.f, 1.f, 100000, 7, 123.25f},
       dataFileBytes({0x00, 0x00, 0x20, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,  //
                      0xA0, 0x86, 0x01, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x80, 0xF6, 0x42})},
  };
}

// Compares with bytes spelled out by hand, since a mistake made alike in encoder and decoder would
// cancel out in a round trip.
TEST(DataFileRecord, WritesTheRecordLayoutByteForByte) {
  for (const ExactCase& c : exactCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encodeDataFile(c.values), c.bytes);
  }
}

TEST(DataFileRecord, ReadsTheRecordLayout) {
  for (const ExactCase& c : exactCases()) {
    SCOPED_TRACE(c.name);
    DataFileReadResult r = decodeDataFile(c.bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.values, c.values);
  }
}

TEST(DataFileRecord, RoundTripKeepsEveryBit) {
  // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit in an int.
  // 1e-40f is subnormal, so flushing tiny numbers to zero would show.
  const DataFile cases[] = {{}, {0.1f, 0.3f, 0.7f, -2147483647 - 1, 2147483647, 1e30f}, {-0.f, 1e-40f, 3.f, 1, -1, 0.3f}};
  for (const DataFile& v : cases) {
    DataFileReadResult r = decodeDataFile(encodeDataFile(v));
    ASSERT_TRUE(r.ok()) << r.error;
    // Floats are compared as bits since == takes -0.f and 0.f for equal and would miss a lost
    // sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(r.values.sensivity), std::bit_cast<uint32_t>(v.sensivity));
    EXPECT_EQ(std::bit_cast<uint32_t>(r.values.music_volume), std::bit_cast<uint32_t>(v.music_volume));
    EXPECT_EQ(std::bit_cast<uint32_t>(r.values.sound_volume), std::bit_cast<uint32_t>(v.sound_volume));
    EXPECT_EQ(r.values.bs_arcade, v.bs_arcade);
    EXPECT_EQ(r.values.bs_time, v.bs_time);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.values.bs_distance), std::bit_cast<uint32_t>(v.bs_distance));
  }
}

// A class record described field by field; each case below changes what it needs.
struct ClassSpec {
  int recordType = 0x05;
  std::vector<int> objectId = {1, 0, 0, 0};
  std::string className = "IO+DataFile";
  // Not derived from names: a case that adds a member has to raise this count and extend names,
  // binaryTypes, primitiveTypes and values together, or the rest of the record is read out of
  // step.
  std::vector<int> memberCount = {6, 0, 0, 0};
  std::vector<std::string> names = {"sensivity", "music_volume", "sound_volume", "bs_arcade", "bs_time", "bs_distance"};
  std::vector<int> binaryTypes = {0, 0, 0, 0, 0, 0};
  // One code for each member, in the order of names: 11 is a 32-bit float and 8 a 32-bit int, so
  // the default values take 6 * 4 = 24 bytes.
  std::vector<int> primitiveTypes = {11, 11, 11, 8, 8, 11};
  std::vector<int> libraryId = {2, 0, 0, 0};
  // 1, 1, 1, 0, 0, 0
  std::vector<int> values = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F,
                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  std::vector<int> end = {0x0B};
};

void append(RecordBytes& b, const std::vector<int>& bytes) {
  for (int x : bytes) b.raw({x});
}

// The order of these calls is the layout itself: all names, then all type codes, then the library
// id, and the values last. Nothing is checked for consistency, which lets the cases build damaged
// records.
std::string fileOf(const ClassSpec& s) {
  RecordBytes b;
  test::headerAndLibrary(b);
  b.raw({s.recordType});
  append(b, s.objectId);
  b.str(s.className);
  append(b, s.memberCount);
  for (const auto& n : s.names) b.str(n);
  append(b, s.binaryTypes);
  append(b, s.primitiveTypes);
  append(b, s.libraryId);
  append(b, s.values);
  append(b, s.end);
  return b.bytes();
}

TEST(DataFileRecord, TheDescribedDefaultFileIsTheWrittenOne) {
  // Keeps the case builder below honest: unchanged, it describes exactly the game's own file.
  EXPECT_EQ(fileOf(ClassSpec{}), defaultFileBytes());
}

TEST(DataFileRecord, TakesMembersByNameInAnyOrder) {
  ClassSpec s;
  s.names = {"bs_distance", "bs_arcade", "sensivity", "bs_time", "sound_volume", "music_volume"};
  // Codes and values move along with the names. bs_arcade is now second, so its int code 8 stands
  // second and its four bytes start at offset 4 of the values.
  s.primitiveTypes = {11, 8, 11, 8, 11, 11};
  s.values = {0x00, 0x00, 0x8C, 0x41,   // bs_distance 17.5
              0xFA, 0x00, 0x00, 0x00,   // bs_arcade 250
              0x00, 0x00, 0x20, 0x40,   // sensivity 2.5
              0x09, 0x00, 0x00, 0x00,   // bs_time 9
              0x00, 0x00, 0x40, 0x3F,   // sound_volume 0.75
              0x00, 0x00, 0x80, 0x3E};  // music_volume 0.25
  DataFileReadResult r = decodeDataFile(fileOf(s));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.values, (DataFile{2.5f, 0.25f, 0.75f, 250, 9, 17.5f}));
}

TEST(DataFileRecord, StepsOverMembersOfOtherNames) {
  ClassSpec s;
  s.memberCount = {8, 0, 0, 0};
  s.names = {"sensivity", "playTime", "music_volume", "sound_volume", "bs_arcade", "bs_time", "seenHint", "bs_distance"};
  s.binaryTypes = {0, 0, 0, 0, 0, 0, 0, 0};
  // The decoder has to know the width of a member it does not want: code 6 takes eight bytes and
  // code 1 takes one. Stepping only four bytes over playTime would make music_volume start at
  // 0x55.
  s.primitiveTypes = {11, 6, 11, 11, 8, 8, 1, 11};
  s.values = {0x00, 0x00, 0x00, 0x3F,                           // sensivity 0.5
              0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08,   // playTime, a double
              0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F,   // volumes 1, 1
              0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,   // 3, 4
              0x01,                                             // seenHint, a boolean
              0x00, 0x00, 0x8C, 0x41};                          // 17.5
  DataFileReadResult r = decodeDataFile(fileOf(s));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.values, (DataFile{0.5f, 1.f, 1.f, 3, 4, 17.5f}));
}

TEST(DataFileRecord, ReadsALibraryNameWithATwoByteLength) {
  const std::string game = defaultFileBytes();
  // Where the class record starts in the default file: 17 header bytes, the library record's type
  // byte and four id bytes, one length byte, then the name. A single length byte holds only while
  // the name is shorter than 128 bytes.
  const size_t classRecord = 17 + 5 + 1 + kDataFileLibrary.size();
  RecordBytes b;
  b.raw({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});
  // The length goes in as raw bytes, low seven bits first: 0x48 is 72, and 72 + 128 = 200. The
  // name is nothing but x and the record must still decode, so the decoder may not insist on the
  // usual library name.
  b.raw({0x0C, 2, 0, 0, 0, 0xC8, 0x01}).text(std::string(200, 'x'));  // 200 = 0x48 | 0x80, then 1 << 7
  b.text(game.substr(classRecord));
  DataFileReadResult r = decodeDataFile(b.bytes());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.values, DataFile{});
}

struct Rejection {
  const char* name;
  std::string bytes;
  const char* message;  // a part of the reason given
};

std::vector<Rejection> rejections() {
  std::vector<Rejection> out;
  // Each call starts from a fresh default record, so the reason given can come only from that
  // call's change.
  auto add = [&](const char* name, auto change, const char* message) {
    ClassSpec s;
    change(s);
    out.push_back({name, fileOf(s), message});
  };
  add("another class", [](ClassSpec& s) { s.className = "IO+Settings"; }, "\"IO+Settings\"");
  // A damaged name is quoted with its stray bytes escaped, so that its log line stays one printable line.
  add("a class name holding a newline", [](ClassSpec& s) { s.className = "IO\nData\xFF"; },
      "\"IO\\x0AData\\xFF\"");
  add("a long class name", [](ClassSpec& s) { s.className = std::string(100, 'x'); },
      "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"");
  add("a system class record", [](ClassSpec& s) { s.recordType = 0x04; }, "found record type 0x04");
  add("a class without its types", [](ClassSpec& s) { s.recordType = 0x03; }, "found record type 0x03");
  add("a missing member", [](ClassSpec& s) { s.names[4] = "bs_tame"; }, "bs_time is missing");
  // A float code on an int member. Both are four bytes wide, so the values still line up and the
  // type check alone must catch it.
  add("a member of the wrong type", [](ClassSpec& s) { s.primitiveTypes[3] = 11; }, "bs_arcade has the wrong type");
  add("a string member", [](ClassSpec& s) { s.binaryTypes[4] = 1; }, "bs_time is not a primitive");
  add("a member twice",
      [](ClassSpec& s) {
        s.memberCount = {7, 0, 0, 0};
        s.names.push_back("sensivity");
        s.binaryTypes.push_back(0);
        s.primitiveTypes.push_back(11);
        s.values.insert(s.values.end(), {0, 0, 0, 0});
      },
      "sensivity appears twice");
  add("an unreadable extra member",
      [](ClassSpec& s) {
        s.memberCount = {7, 0, 0, 0};
        s.names.push_back("price");
        s.binaryTypes.push_back(0);
        s.primitiveTypes.push_back(5);  // decimal: a string of its own
        s.values.insert(s.values.end(), {1, '5'});
      },
      "price has a type that cannot be read");
  add("a member count beyond the file", [](ClassSpec& s) { s.memberCount = {0xFF, 0xFF, 0xFF, 0x7F}; },
      "ends inside the class record");
  // All bits set is -1 as a signed count, which is refused for itself and not as a file that ends
  // early.
  add("a negative member count", [](ClassSpec& s) { s.memberCount = {0xFF, 0xFF, 0xFF, 0xFF}; }, "member count");
  add("an unknown library", [](ClassSpec& s) { s.libraryId = {3, 0, 0, 0}; }, "unknown library");
  add("not the root object", [](ClassSpec& s) { s.objectId = {2, 0, 0, 0}; }, "root object");
  add("no message end", [](ClassSpec& s) { s.end = {0x0A}; }, "the message end");
  add("bytes after the end", [](ClassSpec& s) { s.end = {0x0B, 0x00}; }, "after the message end");

  std::string other = defaultFileBytes();
  other[0] = 0x11;
  out.push_back({"another first record", other, "serialisation header"});
  std::string version = defaultFileBytes();
  // Offset 9 comes after the type byte and two four-byte ids, 1 + 4 + 4, and is the low byte of
  // the major version.
  version[9] = 2;
  out.push_back({"another format version", version, "version 2.0"});
  RecordBytes overlong;
  overlong.raw({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});
  // Five length bytes already carry 35 bits, and the fifth still has its high bit set to announce
  // another.
  overlong.raw({0x0C, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'x'});
  out.push_back({"an overlong string length", overlong.bytes(), "malformed"});
  RecordBytes huge;
  huge.raw({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});
  huge.raw({0x0C, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'x'});  // 2^31 - 1 bytes announced
  out.push_back({"a string longer than the file", huge.bytes(), "ends inside the library record"});
  out.push_back({"an empty file", "", "empty"});
  return out;
}

TEST(DataFileRecord, RejectsAnythingElseSayingWhy) {
  for (const Rejection& c : rejections()) {
    SCOPED_TRACE(c.name);
    DataFileReadResult r = decodeDataFile(c.bytes);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

TEST(DataFileRecord, RejectsTheFileCutShortAnywhere) {
  const std::string whole = encodeDataFile({0.5f, 0.25f, 0.75f, 250, 3, 17.5f});
  // Starts at 1 because a file of no bytes is reported as empty, not as ending inside something.
  // The last n drops just the closing 0x0B.
  for (size_t n = 1; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    DataFileReadResult r = decodeDataFile(std::string_view(whole).substr(0, n));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("ends inside"), std::string::npos) << r.error;
  }
}

TEST(DataFileRecord, RejectsRandomBytes) {
  std::mt19937 rng(20240611);
  const std::string header = defaultFileBytes().substr(0, 17);
  for (int i = 0; i < 500; ++i) {
    std::string bytes(std::uniform_int_distribution<size_t>(1, 400)(rng), '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    // Half of them behind a sound header, so that the damage is found further in.
    if (i % 2) bytes = header + bytes;
    DataFileReadResult r = decodeDataFile(bytes);
    EXPECT_FALSE(r.ok()) << "case " << i;
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
}  // namespace nock
