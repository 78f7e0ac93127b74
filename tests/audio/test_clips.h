#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace nock::test {

constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 60.0;

// A quiet tone of an exact length: the backends only care how long it is.
inline AudioClipPtr toneClip(double seconds, std::string name = "tone") {
  const auto frames = static_cast<std::size_t>(std::llround(seconds * kRate));
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>(1000 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / kRate));
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), 1, kRate);
}

inline const char* soundDir() { return NOCK_SOUND_DIR; }

}  // namespace nock::test
