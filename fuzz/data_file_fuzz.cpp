// The data-file decoder against any bytes: it never crashes, a record it accepts writes back to bytes that
// read as the same record, and the reason it gives for a refusal is one printable line.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "flow/DataFileRecord.h"

namespace {

bool sameBits(const nock::DataFile& a, const nock::DataFile& b) {
  return std::bit_cast<uint32_t>(a.sensivity) == std::bit_cast<uint32_t>(b.sensivity) &&
         std::bit_cast<uint32_t>(a.music_volume) == std::bit_cast<uint32_t>(b.music_volume) &&
         std::bit_cast<uint32_t>(a.sound_volume) == std::bit_cast<uint32_t>(b.sound_volume) &&
         a.bs_arcade == b.bs_arcade && a.bs_time == b.bs_time &&
         std::bit_cast<uint32_t>(a.bs_distance) == std::bit_cast<uint32_t>(b.bs_distance);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const nock::DataFileReadResult r = nock::decodeDataFile(bytes);
  if (r.ok()) {
    const nock::DataFileReadResult again = nock::decodeDataFile(nock::encodeDataFile(r.values));
    if (!again.ok() || !sameBits(again.values, r.values)) std::abort();
    return 0;
  }
  if (r.error.empty() || r.error.size() > 512) std::abort();
  for (char c : r.error)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) std::abort();
  return 0;
}
