#pragma once
// The game's audio as part of the engine's frame: the device, the clips, and the silent backend's clock.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/system.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_device.h"

namespace nock {

class Engine;

class AudioSystem final : public System {
 public:
  // Opens the device (the silent backend when `headless` or when none opens, with one log line), loads every
  // clip of `soundFolder` and readies them on the device (a clip decoded in the background once its decode
  // is done), then takes part in the engine's frames. The newest audio system is the current one.
  AudioSystem(Engine& engine, bool headless, const std::filesystem::path& soundFolder);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* current();

  AudioDevice& device() { return *device_; }
  const AudioClipLibrary& clips() const { return clips_; }
  // The clip of that name, or null with a line in the log.
  AudioClipPtr clip(std::string_view name) const { return clips_.find(name); }

  // Step 6 of the frame: readies the clips whose background decode finished (logging a damaged one), and
  // moves the silent backend on by the frame's real time.
  void render() override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  AudioClipLibrary clips_;
  std::vector<AudioClipPtr> decoding_;  // not yet readied on the device
  double lastTime_;
  AudioSystem* previous_;
};

}  // namespace nock
