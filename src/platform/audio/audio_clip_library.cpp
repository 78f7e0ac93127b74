/*
 * Collects the .ogg files of a folder, has them decoded, and keeps the clips in a vector sorted by
 * name. add and find both rely on that order for their binary search, so clips_ must not be
 * changed any other way.
 */
#include "platform/audio/audio_clip_library.h"

#include <algorithm>
#include <string>

#include "platform/audio/clip_decoding.h"

namespace nock {

AudioClipLibrary AudioClipLibrary::loadFolder(const std::filesystem::path& folder, const AudioLog& log) {
  AudioClipLibrary library;
  library.log_ = log;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".ogg") files.push_back(it->path());
  // An error in the middle of the listing also ends here, and the paths gathered so far are
  // dropped with it.
  if (error) {
    if (log) log("Audio: cannot read the sound folder " + folder.string() + ": " + error.message());
    return library;
  }
  for (auto& decoded : decodeClips(files)) {
    if (decoded.clip) library.add(std::move(decoded.clip));
    else if (log) log("Audio: " + decoded.error);
  }
  return library;
}

void AudioClipLibrary::add(AudioClipPtr clip) {
  // Finds the first clip whose name is not less than the new one. Adding "b" to "a" and "c"
  // inserts it between them, while adding a second "a" replaces the first.
  const auto at = std::lower_bound(clips_.begin(), clips_.end(), clip->name(),
                                   [](const AudioClipPtr& c, const std::string& name) { return c->name() < name; });
  if (at != clips_.end() && (*at)->name() == clip->name()) {
    *at = std::move(clip);
  } else {
    clips_.insert(at, std::move(clip));
  }
}

AudioClipPtr AudioClipLibrary::find(std::string_view name) const {
  const auto at = std::lower_bound(clips_.begin(), clips_.end(), name,
                                   [](const AudioClipPtr& c, std::string_view n) { return c->name() < n; });
  if (at != clips_.end() && (*at)->name() == name) return *at;
  if (log_) log_("Audio: no sound named " + std::string(name));
  return nullptr;
}

}  // namespace nock
