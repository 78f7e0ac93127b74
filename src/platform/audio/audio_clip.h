#pragma once
// A sound as the game holds it in memory: decoded 16-bit samples, ready for any backend. A long clip (a
// music track) may be decoded in the background: its length is known at once, its samples once the decode
// is done.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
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

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Decodes an Ogg Vorbis file; the clip is named after the file's stem. Throws AudioClipError.
  static AudioClipPtr load(const std::filesystem::path& file);
  // Reads and checks the file now (throwing AudioClipError as load() does) and decodes it on a thread of
  // its own. A stream damaged past its headers is found only by that decode: the part before the damage
  // plays, the rest is silence, and decodeProblem() says why.
  static AudioClipPtr loadInBackground(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  // Waits for a background decode to finish.
  const std::vector<std::int16_t>& samples() const;
  // False while a background decode is still running.
  bool ready() const;
  // Once ready: why a background decode stopped short; empty when it did not.
  const std::string& decodeProblem() const { return problem_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t frames() const { return frames_; }
  double duration() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int channels_;
  int sampleRate_;
  std::size_t frames_;
  std::string problem_;
  std::future<void> decoding_;  // valid while a background decode may run
  std::atomic<bool> cancel_{false};
};

}  // namespace nock
