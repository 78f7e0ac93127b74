#include "platform/audio/clip_decoding.h"

#include <future>

#include "platform/audio/audio_clip_library.h"

namespace nock {

std::vector<ClipDecoding> decodeClips(const std::vector<std::filesystem::path>& files) {
  // A music track takes a good fraction of a second to decode: the game does not wait for it, it plays once
  // decoded. The effects are short; they are decoded side by side before the game goes on.
  std::vector<std::future<AudioClipPtr>> loads;
  for (const auto& file : files) {
    std::error_code sizeError;
    const bool large = std::filesystem::file_size(file, sizeError) > AudioClipLibrary::kBackgroundBytes && !sizeError;
    loads.push_back(std::async(large ? std::launch::deferred : std::launch::async, [file, large] {
      return large ? AudioClip::loadInBackground(file) : AudioClip::load(file);
    }));
  }
  std::vector<ClipDecoding> results(files.size());
  for (size_t i = 0; i < loads.size(); ++i) {
    try {
      results[i].clip = loads[i].get();
    } catch (const AudioClipError& e) {
      results[i].error = e.what();
    }
  }
  return results;
}

}  // namespace nock
