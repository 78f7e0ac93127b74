/*
 * Chooses the audio backend: headless goes straight to the silent one, otherwise OpenAL is tried
 * first.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/openal_audio.h"
#include "platform/audio/silent_audio.h"

namespace nock {

std::unique_ptr<AudioDevice> AudioDevice::open(bool headless, AudioLog log) {
  if (headless) {
    if (log) log("Audio: headless, sounds are timed but not played");
    return std::make_unique<SilentAudioDevice>(std::move(log));
  }
  // The log is not moved here, since the fallback below still needs it.
  if (auto device = OpenAlAudioDevice::open(log)) return device;
  if (log) log("Audio: no audio device could be opened, the game runs silently");
  return std::make_unique<SilentAudioDevice>(std::move(log));
}

}  // namespace nock
