/*
 * Loads each file in turn; one that throws AudioClipError leaves a null clip and its message at
 * its own index, and the rest still load.
 */
#include "platform/audio/clip_decoding.h"

namespace nock {

std::vector<ClipDecoding> decodeClips(const std::vector<std::filesystem::path>& files) {
  std::vector<ClipDecoding> results(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      results[i].clip = AudioClip::load(files[i]);
    } catch (const AudioClipError& e) {
      results[i].error = e.what();
    }
  }
  return results;
}

}  // namespace nock
