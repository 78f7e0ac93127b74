#include "platform/audio/clip_decoding.h"

#include <future>

namespace nock {

std::vector<ClipDecoding> decodeClips(const std::vector<std::filesystem::path>& files) {
  // A music track takes a good fraction of a second to decode; side by side they take no longer than one.
  std::vector<std::future<AudioClipPtr>> loads;
  for (const auto& file : files) loads.push_back(std::async(std::launch::async, [file] { return AudioClip::load(file); }));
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
