/*
 * Turns the settings record into a tagged binary stream and back. Encoding writes a fixed
 * sequence: header, library, class description, values, end mark. Decoding walks the same sequence
 * with a cursor, finds the wanted members by name, collects their raw 32-bit values and fills the
 * result only after the end mark has been checked. A mismatch on the way throws Malformed, which
 * decodeDataFile catches and turns into an error text.
 */
#include "flow/DataFileRecord.h"

#include <array>
#include <bit>
#include <cstdio>
#include <vector>

namespace nock {

namespace {

// Record types, the one binary type and the primitive types that the file uses.
constexpr uint8_t kHeaderRecord = 0x00;
constexpr uint8_t kClassRecord = 0x05;  // class with members and types
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kLibraryRecord = 0x0C;
constexpr uint8_t kBinaryPrimitive = 0;
constexpr uint8_t kInt32 = 8;
constexpr uint8_t kSingle = 11;

constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
constexpr int32_t kLibraryId = 2;

struct Member {
  std::string_view name;
  uint8_t type;
};
// The order here is a contract: encodeDataFile writes the values by hand in this order, and read()
// unpacks raw[0] to raw[5] by the same index. Both types used take four bytes, which lets read()
// fetch any of these members with int32().
constexpr std::array<Member, 6> kMembers = {{{"sensivity", kSingle},
                                             {"music_volume", kSingle},
                                             {"sound_volume", kSingle},
                                             {"bs_arcade", kInt32},
                                             {"bs_time", kInt32},
                                             {"bs_distance", kSingle}}};

// Value sizes of the fixed-size primitive types, so that members of other names can be stepped over; 0 for
// the types without a fixed size (char, decimal) and for numbers that are no primitive type.
constexpr size_t primitiveSize(uint8_t type) {
  switch (type) {
    case 1: case 2: case 10: return 1;          // boolean, byte, signed byte
    case 7: case 14: return 2;                  // 16-bit integers
    case 8: case 11: case 15: return 4;         // 32-bit integers, single
    case 6: case 9: case 12: case 13: case 16:  // double, 64-bit integers, time span, date and time
      return 8;
    default: return 0;
  }
}

class Writer {
 public:
  // Keeps a reference to the caller's string and discards what it held, so the string must outlive
  // the writer.
  explicit Writer(std::string& out) : out_(out) { out_.clear(); }
  void byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void int32(int32_t v) {
    // Goes through unsigned so that negative numbers shift cleanly. The low byte is written first:
    // 1 becomes 01 00 00 00, and -1 becomes FF FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) byte(static_cast<uint8_t>(u >> shift));
  }
  void single(float v) { int32(std::bit_cast<int32_t>(v)); }
  void string(std::string_view s) {
    // The length goes out seven bits at a time, lowest first, with the high bit set while more
    // follow: 200 is written as C8 01, and a length below 128 takes one byte.
    for (auto n = static_cast<uint32_t>(s.size()); ; n >>= 7) {
      if (n < 0x80) {
        byte(static_cast<uint8_t>(n));
        break;
      }
      byte(static_cast<uint8_t>((n & 0x7F) | 0x80));
    }
    out_.append(s);
  }
 private:
  std::string& out_;
};

struct Malformed {
  std::string message;
};

std::string hexByte(uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

// A name taken from the file, fit for a log line: bytes outside printable ASCII as \xNN escapes
// (a damaged name may hold a newline or stray bytes), and a long name cut after its first 64 bytes.
std::string printable(std::string_view name) {
  constexpr size_t kShown = 64;
  std::string out;
  for (char c : name.substr(0, kShown)) {
    const auto b = static_cast<uint8_t>(c);
    // Quotes and backslashes are escaped too, so a name cannot end its own quotation in a message
    // or imitate an escape. A newline comes out as \x0A.
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') out += c;
    else out += "\\x" + hexByte(b).substr(2);
  }
  if (name.size() > kShown) out += "...";
  return out;
}

// A cursor over the caller's bytes. Each advance is preceded by need(), so pos_ never passes the
// end and remaining() cannot wrap. string() returns views into those bytes, valid only as long as
// they are. The `where` arguments serve only to name the section in an error text.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  uint8_t byte(std::string_view where) {
    need(1, where);
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  int32_t int32(std::string_view where) {
    need(4, where);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_++])) << (8 * i);
    return static_cast<int32_t>(u);
  }
  float single(std::string_view where) { return std::bit_cast<float>(int32(where)); }
  std::string_view string(std::string_view where) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      const uint8_t b = byte(where);
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
      // A fifth byte that still announces another is refused, which also keeps the shift at 28 or
      // less, within the 32-bit value.
      if (i == 4) fail("a string length in " + std::string(where) + " is malformed");
    }
    if (length > 0x7FFFFFFF) fail("a string length in " + std::string(where) + " is malformed");
    need(length, where);
    std::string_view s = bytes_.substr(pos_, length);
    pos_ += length;
    return s;
  }
  void skip(size_t n, std::string_view where) {
    need(n, where);
    pos_ += n;
  }
  size_t remaining() const { return bytes_.size() - pos_; }

  [[noreturn]] static void fail(std::string message) { throw Malformed{std::move(message)}; }

 private:
  void need(size_t n, std::string_view where) const {
    // Compared with what is left instead of as pos_ + n, a sum that a large n could wrap.
    if (remaining() < n) fail("the file ends inside " + std::string(where));
  }

  std::string_view bytes_;
  size_t pos_ = 0;
};

// Consumes the type byte even on a mismatch; that does no harm, as the failure ends the whole
// read.
void expectRecord(Reader& in, uint8_t type, std::string_view name) {
  const uint8_t found = in.byte(name);
  if (found != type)
    Reader::fail("expected " + std::string(name) + " (record type " + hexByte(type) + "), found record type " +
                 hexByte(found));
}

DataFile read(Reader& in) {
  expectRecord(in, kHeaderRecord, "the serialisation header");
  const int32_t rootId = in.int32("the serialisation header");
  in.int32("the serialisation header");  // header id: -1 in every stream, of no use to a reader
  const int32_t major = in.int32("the serialisation header");
  const int32_t minor = in.int32("the serialisation header");
  if (major != kMajorVersion || minor != kMinorVersion)
    Reader::fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));

  expectRecord(in, kLibraryRecord, "the library record");
  const int32_t libraryId = in.int32("the library record");
  in.string("the library record");

  constexpr std::string_view kClass = "the class record";
  expectRecord(in, kClassRecord, kClass);
  // Ids are compared with those read earlier in this stream, not with the constants the encoder
  // uses, so a file numbered differently is still accepted.
  if (in.int32(kClass) != rootId) Reader::fail("the class record is not the stream's root object");
  const std::string_view className = in.string(kClass);
  if (className != kDataFileClass)
    Reader::fail("the record holds the class \"" + printable(className) + "\", not " + std::string(kDataFileClass));
  const int32_t count = in.int32(kClass);
  if (count < 0) Reader::fail("the class record's member count is damaged");
  // Every member takes at least a name byte and two type bytes: a count beyond that is a cut file, and is
  // refused before anything is set aside for it.
  if (static_cast<size_t>(count) * 3 > in.remaining()) Reader::fail("the file ends inside " + std::string(kClass));
  // The description is stored by column: all the names, then one kind byte for each member, then
  // one primitive type for each. Index i therefore means the same member in names, in types and in
  // the values that follow.
  std::vector<std::string_view> names(static_cast<size_t>(count));
  for (auto& name : names) name = in.string(kClass);
  for (auto name : names)
    if (in.byte(kClass) != kBinaryPrimitive) Reader::fail("the member " + printable(name) + " is not a primitive value");
  std::vector<uint8_t> types(names.size());
  for (auto& type : types) type = in.byte(kClass);
  if (in.int32(kClass) != libraryId) Reader::fail("the class record refers to an unknown library");

  // slot[m] is the position in the file of kMembers[m], or -1 until it is found. A file that lists
  // bs_time first gives slot[4] = 0.
  std::array<int, kMembers.size()> slot;
  slot.fill(-1);
  for (size_t m = 0; m < kMembers.size(); ++m) {
    for (size_t i = 0; i < names.size(); ++i) {
      // The scan goes on after a match, since that is how a second member of the same name is
      // noticed.
      if (names[i] != kMembers[m].name) continue;
      if (slot[m] >= 0) Reader::fail("the member " + std::string(kMembers[m].name) + " appears twice");
      slot[m] = static_cast<int>(i);
    }
    if (slot[m] < 0) Reader::fail("the member " + std::string(kMembers[m].name) + " is missing");
    if (types[static_cast<size_t>(slot[m])] != kMembers[m].type)
      Reader::fail("the member " + std::string(kMembers[m].name) + " has the wrong type");
  }

  constexpr std::string_view kValues = "the member values";
  std::array<uint32_t, kMembers.size()> raw{};
  // Values carry no tags, so they must be taken in file order and each one consumed in full; a
  // value stepped over by the wrong size would shift all that follow. If m reaches
  // kMembers.size(), the member is not one of ours.
  for (size_t i = 0; i < names.size(); ++i) {
    size_t m = 0;
    while (m < kMembers.size() && slot[m] != static_cast<int>(i)) ++m;
    if (m < kMembers.size()) {
      // Only the bits are kept here, for floats and integers alike; the conversion at the end
      // gives them their type. The bits 0x3F800000, for example, become 1.0f.
      raw[m] = static_cast<uint32_t>(in.int32(kValues));
      continue;
    }
    const size_t size = primitiveSize(types[i]);
    if (size == 0) Reader::fail("the member " + printable(names[i]) + " has a type that cannot be read");
    in.skip(size, kValues);
  }
  expectRecord(in, kMessageEnd, "the message end");
  if (in.remaining() > 0) Reader::fail("the file goes on after the message end");

  DataFile v;
  v.sensivity = std::bit_cast<float>(raw[0]);
  v.music_volume = std::bit_cast<float>(raw[1]);
  v.sound_volume = std::bit_cast<float>(raw[2]);
  v.bs_arcade = static_cast<int32_t>(raw[3]);
  v.bs_time = static_cast<int32_t>(raw[4]);
  v.bs_distance = std::bit_cast<float>(raw[5]);
  return v;
}

}  // namespace

std::string encodeDataFile(const DataFile& values) {
  std::string bytes;
  encodeDataFile(values, bytes);
  return bytes;
}

// Names and numbers have fixed lengths here, so the output has the same size whatever the values
// are.
void encodeDataFile(const DataFile& values, std::string& bytes) {
  Writer out(bytes);
  out.byte(kHeaderRecord);
  out.int32(kRootId);
  out.int32(kHeaderId);
  out.int32(kMajorVersion);
  out.int32(kMinorVersion);

  out.byte(kLibraryRecord);
  out.int32(kLibraryId);
  out.string(kDataFileLibrary);

  out.byte(kClassRecord);
  out.int32(kRootId);
  out.string(kDataFileClass);
  out.int32(static_cast<int32_t>(kMembers.size()));
  for (const Member& m : kMembers) out.string(m.name);
  for (size_t i = 0; i < kMembers.size(); ++i) out.byte(kBinaryPrimitive);
  for (const Member& m : kMembers) out.byte(m.type);
  // Closes the class description and must repeat the library record's id, or read() rejects the
  // stream.
  out.int32(kLibraryId);

  out.single(values.sensivity);
  out.single(values.music_volume);
  out.single(values.sound_volume);
  out.int32(values.bs_arcade);
  out.int32(values.bs_time);
  out.single(values.bs_distance);

  out.byte(kMessageEnd);
}

DataFileReadResult decodeDataFile(std::string_view bytes) {
  // Answered separately to give a plainer message than the reader's complaint about a cut header.
  if (bytes.empty()) return {{}, "the file is empty"};
  Reader in(bytes);
  try {
    return {read(in), {}};
  } catch (const Malformed& e) {
    // On failure the values are the first-run defaults, never a half-read record.
    return {{}, e.message};
  }
}

}  // namespace nock
