#pragma once
// Loudness as a broadcast loudness meter reads it (ITU-R BS.1770 through libebur128): what the ear hears,
// not the peaks. Samples are interleaved floats of one or two channels.
#include <cstddef>
#include <vector>

namespace nock::sounds {

struct Loudness {
  double integrated = 0;     // LUFS, gated over the whole clip
  double samplePeak = 0;     // dBFS
};

// A clip shorter than the meter's 400 ms block is measured as if followed by silence up to one block, as
// the ear takes in a short sound against the quiet after it. Throws std::runtime_error if the meter fails.
Loudness measureLoudness(const std::vector<float>& interleaved, int channels, int sampleRate);

}  // namespace nock::sounds
