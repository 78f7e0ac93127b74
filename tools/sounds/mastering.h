#pragma once

#include "dsp.h"

namespace nock::sounds {

// Raised-cosine fades so that no clip starts or ends on a step (a click).
void fadeEnds(Buffer& samples, double fadeInSeconds, double fadeOutSeconds);

// The loudest 100 ms of the clip, as RMS in dBFS after the ear weighting
// broadcasters use for loudness (no deep rumble, a little more presence), so
// a low thud and a bright chime that measure the same also sound as loud.
double shortTermLoudnessDb(const Buffer& samples);

double peakDb(const Buffer& samples);

// Brings the clip to `loudnessDb`, then lowers it further if its peak would
// pass `peakCeilingDb`. Returns the gain applied in dB.
double master(Buffer& samples, double loudnessDb, double peakCeilingDb);

}  // namespace nock::sounds
