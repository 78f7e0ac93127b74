/*
 * Turns Ogg Vorbis files into 16-bit samples in memory. Both loaders use openChecked, which reads
 * the whole file and rejects unusable ones, and then decode, which fills a buffer sized beforehand
 * from the announced frame count. load decodes on the calling thread and throws when frames are
 * missing; loadInBackground gives the decode to a task that writes straight into the returned
 * clip. samples() and the destructor wait for that task, and cancel_ lets the destructor end it
 * early.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <fstream>
#include <iterator>
#include <string_view>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace nock {
namespace {

// Each phrase completes a sentence that openChecked begins with the file's name and "is".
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
  // The flag byte sits 5 bytes after the start of the marker, so at least 6 bytes must remain from
  // there before it may be read.
  if (last == bytes.end() || bytes.end() - last <= static_cast<std::ptrdiff_t>(kHeaderType)) return false;
  return (*(last + kHeaderType) & kEndOfStream) != 0;
}

// A checked stream, ready to decode: the decoder reads from `bytes`.
struct OpenedStream {
  // Moving the struct hands over the same heap buffer, so the decoder's pointer into it stays
  // good. Changing the vector while the decoder is open would break that.
  std::vector<unsigned char> bytes;
  stb_vorbis* vorbis = nullptr;
  int channels = 0;
  int sampleRate = 0;
  unsigned frames = 0;
};

OpenedStream openChecked(const std::filesystem::path& file, const std::string& where) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw AudioClipError(where + " not found");
  std::ifstream in(file, std::ios::binary);
  OpenedStream s;
  s.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw AudioClipError(where + " cannot be read");
  if (s.bytes.empty()) throw AudioClipError(where + " is empty");

  int code = 0;
  s.vorbis = stb_vorbis_open_memory(s.bytes.data(), static_cast<int>(s.bytes.size()), &code, nullptr);
  if (!s.vorbis) throw AudioClipError(where + " is " + decoderProblem(code));
  if (!endsAtEndOfStream(s.bytes)) {
    // The decoder is a plain C handle that no destructor frees, so each throw after a successful
    // open has to close it first.
    stb_vorbis_close(s.vorbis);
    throw AudioClipError(where + " is cut short");
  }
  const stb_vorbis_info info = stb_vorbis_get_info(s.vorbis);
  // The length counts samples per channel, which are the frames used throughout this code.
  s.frames = stb_vorbis_stream_length_in_samples(s.vorbis);
  s.channels = info.channels;
  s.sampleRate = static_cast<int>(info.sample_rate);
  if (s.channels < 1 || s.channels > 2 || s.frames == 0) {
    stb_vorbis_close(s.vorbis);
    throw AudioClipError(where + " is damaged: " + std::to_string(s.channels) + " channels and " +
                         std::to_string(s.frames) + " samples, where a clip needs 1 or 2 channels and some sound");
  }
  return s;
}

// Decodes the stream into `samples` (sized for it) in slices, stopping early when asked to; the frames
// decoded. Closes the decoder.
std::size_t decode(OpenedStream& s, std::int16_t* samples, const std::atomic<bool>* cancel) {
  // The cancel flag is looked at between slices, so a cancelled decode stops after at most one
  // more slice. A stream of 40000 frames is decoded as 16384, 16384 and 7232.
  constexpr std::size_t kSliceFrames = 1 << 14;
  std::size_t decoded = 0;
  while (decoded < s.frames && !(cancel && cancel->load(std::memory_order_relaxed))) {
    const std::size_t slice = std::min<std::size_t>(kSliceFrames, s.frames - decoded);
    // The call takes its room as a count of shorts over all channels but returns frames per
    // channel. A full stereo slice passes 32768 and can return at most 16384.
    const int got = stb_vorbis_get_samples_short_interleaved(s.vorbis, s.channels, samples + decoded * s.channels,
                                                             static_cast<int>(slice * s.channels));
    if (got <= 0) break;
    decoded += static_cast<std::size_t>(got);
  }
  stb_vorbis_close(s.vorbis);
  s.vorbis = nullptr;
  return decoded;
}

std::string shortBy(const std::string& where, std::size_t decoded, unsigned expected) {
  return where + " is damaged: decoded " + std::to_string(decoded) + " of " + std::to_string(expected) + " samples";
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  if (channels_ < 1 || channels_ > 2) throw std::invalid_argument("audio clip " + name_ + ": 1 or 2 channels");
  if (sampleRate_ <= 0) throw std::invalid_argument("audio clip " + name_ + ": sample rate must be positive");
  // Five samples in two channels would leave half a frame and are refused. The channel count was
  // checked above, so the division cannot be by zero.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip " + name_ + ": samples do not fill whole frames");
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::~AudioClip() {
  // A clip let go of before its decode is done (the game quit at once) does not wait for the whole decode.
  cancel_ = true;
  // The task holds a raw pointer to this clip, writes samples_ and problem_ and reads cancel_, so
  // no member may be destroyed before it has ended.
  if (decoding_.valid()) decoding_.wait();
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (decoding_.valid()) decoding_.wait();
  return samples_;
}

bool AudioClip::ready() const {
  // A clip without a background task has no valid future and is ready at once; otherwise a wait of
  // zero seconds polls without blocking.
  return !decoding_.valid() || decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

AudioClipPtr AudioClip::load(const std::filesystem::path& file) {
  const std::string where = "sound file " + file.string();
  OpenedStream s = openChecked(file, where);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(s.frames) * s.channels);
  // The count is kept apart from the stream for the comparison after the decode.
  const unsigned expected = s.frames;
  const std::size_t decoded = decode(s, samples.data(), nullptr);
  // Damaged pages stop the decoder short of the length the stream announces.
  if (decoded < expected) throw AudioClipError(shortBy(where, decoded, expected));
  return std::make_shared<const AudioClip>(file.stem().string(), std::move(samples), s.channels, s.sampleRate);
}

AudioClipPtr AudioClip::loadInBackground(const std::filesystem::path& file) {
  const std::string where = "sound file " + file.string();
  // The stream is shared with the task, which keeps the file bytes and the decoder alive after
  // this function returns.
  auto stream = std::make_shared<OpenedStream>(openChecked(file, where));
  // Silence until decoded: a sample the decode never reaches stays 0.
  auto clip = std::make_shared<AudioClip>(file.stem().string(),
                                          std::vector<std::int16_t>(static_cast<std::size_t>(stream->frames) *
                                                                    stream->channels),
                                          stream->channels, stream->sampleRate);
  // The task gets a raw pointer on purpose of lifetime: a shared one would keep the clip alive
  // until the decode ended, and the destructor could then never cancel it.
  AudioClip* self = clip.get();
  self->decoding_ = std::async(std::launch::async, [self, stream, where] {
    const std::size_t decoded = decode(*stream, self->samples_.data(), &self->cancel_);
    // A cancelled decode is short as well, but that is no damage. The text is written before the
    // future becomes ready, so a reader must see ready() return true before looking at it.
    if (decoded < stream->frames && !self->cancel_) self->problem_ = shortBy(where, decoded, stream->frames);
  });
  return clip;
}

}  // namespace nock
