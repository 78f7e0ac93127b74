#pragma once
// Every clip of the game, loaded once at start-up from the sound folder and found by name.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace nock {

class AudioClipLibrary {
 public:
  // Files larger than this (the music tracks) are decoded in the background where there are threads.
  static constexpr std::uintmax_t kBackgroundBytes = 256 * 1024;

  AudioClipLibrary() = default;
  // Loads every .ogg file of the folder, named after the file without its extension; the large ones are
  // checked now and decoded in the background. A file that cannot be loaded, or a missing folder, gets a
  // line in the log; the other clips load as usual.
  static AudioClipLibrary loadFolder(const std::filesystem::path& folder, const AudioLog& log);

  void add(AudioClipPtr clip);
  // Null (and a line in the log) when there is no clip of that name.
  AudioClipPtr find(std::string_view name) const;
  // Sorted by name.
  const std::vector<AudioClipPtr>& clips() const { return clips_; }

 private:
  std::vector<AudioClipPtr> clips_;
  AudioLog log_;
};

}  // namespace nock
