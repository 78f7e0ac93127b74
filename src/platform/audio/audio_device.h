#pragma once
// The audio output: OpenAL Soft on a real device, or a silent backend that keeps the same timing.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/audio/audio_voice.h"

namespace nock {

using AudioLog = std::function<void(std::string_view)>;

class AudioDevice {
 public:
  // How many one-shots may sound at once on the whole device; more are dropped (and logged once).
  static constexpr int kOneShotVoices = 32;

  virtual ~AudioDevice() = default;

  // The OpenAL Soft device, or the silent backend when `headless` is set or no device opens; choosing the
  // silent backend writes one line to `log`.
  static std::unique_ptr<AudioDevice> open(bool headless, AudioLog log);

  virtual std::unique_ptr<AudioVoice> createVoice() = 0;
  // Readies a clip for playing (the upload to the sound card), so its first play does not stall a frame.
  virtual void prepare(const AudioClipPtr& clip) = 0;
  // Once per frame with the frame's real seconds. The silent backend moves its clips on by this much; a real
  // device plays in real time on its own.
  virtual void advance(double seconds) = 0;
  virtual bool silent() const = 0;
};

}  // namespace nock
