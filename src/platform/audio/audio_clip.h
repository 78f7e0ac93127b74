#pragma once
// A sound as the game holds it in memory: decoded 16-bit samples, ready for any backend.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace nock {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A clip file that is missing, unreadable or damaged.
class AudioClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioClip {
 public:
  // Interleaved samples of 1 or 2 channels; throws std::invalid_argument on an impossible layout.
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

  // Decodes an Ogg Vorbis file; the clip is named after the file's stem. Throws AudioClipError.
  static AudioClipPtr load(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double duration() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int channels_;
  int sampleRate_;
};

}  // namespace nock
