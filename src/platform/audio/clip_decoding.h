#pragma once
// Decoding a set of sound files into clips: on the desktop (clip_decoding.cpp) the effects side by side
// and the large files (the music tracks) in the background, the game not waiting for them; in the browser,
// which has no threads, one after the other (clip_decoding_web.cpp).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace nock {

struct ClipDecoding {
  AudioClipPtr clip;  // null when the file could not be decoded
  std::string error;  // why, when it could not
};

// One result per file, in the order of the files.
std::vector<ClipDecoding> decodeClips(const std::vector<std::filesystem::path>& files);

}  // namespace nock
