#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace nock {
namespace {

std::string decoderProblem(int code) {
  switch (code) {
    case VORBIS_outofmem:
      return "too large to decode";
    case VORBIS_unexpected_eof:
      return "cut short";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
      return "not an Ogg Vorbis file";
    default:
      return "damaged (decoder error " + std::to_string(code) + ")";
  }
}

// A file cut short decodes without complaint, only shorter: its last page must carry the end-of-stream flag.
bool endsAtEndOfStream(const std::vector<unsigned char>& bytes) {
  constexpr std::string_view kPage = "OggS";
  constexpr std::size_t kHeaderType = 5;
  constexpr unsigned char kEndOfStream = 0x04;
  const auto last = std::find_end(bytes.begin(), bytes.end(), kPage.begin(), kPage.end());
  if (last == bytes.end() || bytes.end() - last <= static_cast<std::ptrdiff_t>(kHeaderType)) return false;
  return (*(last + kHeaderType) & kEndOfStream) != 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  if (channels_ < 1 || channels_ > 2) throw std::invalid_argument("audio clip " + name_ + ": 1 or 2 channels");
  if (sampleRate_ <= 0) throw std::invalid_argument("audio clip " + name_ + ": sample rate must be positive");
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip " + name_ + ": samples do not fill whole frames");
}

AudioClipPtr AudioClip::load(const std::filesystem::path& file) {
  const std::string where = "sound file " + file.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw AudioClipError(where + " not found");
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw AudioClipError(where + " cannot be read");
  if (bytes.empty()) throw AudioClipError(where + " is empty");

  int code = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
  if (!vorbis) throw AudioClipError(where + " is " + decoderProblem(code));
  if (!endsAtEndOfStream(bytes)) {
    stb_vorbis_close(vorbis);
    throw AudioClipError(where + " is cut short");
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const unsigned expected = stb_vorbis_stream_length_in_samples(vorbis);
  const int channels = info.channels;
  if (channels < 1 || channels > 2 || expected == 0) {
    stb_vorbis_close(vorbis);
    throw AudioClipError(where + " is damaged: " + std::to_string(channels) + " channels and " +
                         std::to_string(expected) + " samples, where a clip needs 1 or 2 channels and some sound");
  }

  std::vector<std::int16_t> samples(static_cast<std::size_t>(expected) * channels);
  std::size_t decoded = 0;
  while (decoded < expected) {
    const int got = stb_vorbis_get_samples_short_interleaved(
        vorbis, channels, samples.data() + decoded * channels, static_cast<int>((expected - decoded) * channels));
    if (got <= 0) break;
    decoded += static_cast<std::size_t>(got);
  }
  const int sampleRate = static_cast<int>(info.sample_rate);
  stb_vorbis_close(vorbis);
  // Damaged pages stop the decoder short of the length the stream announces.
  if (decoded < expected)
    throw AudioClipError(where + " is damaged: decoded " + std::to_string(decoded) + " of " +
                         std::to_string(expected) + " samples");
  return std::make_shared<const AudioClip>(file.stem().string(), std::move(samples), channels, sampleRate);
}

}  // namespace nock
