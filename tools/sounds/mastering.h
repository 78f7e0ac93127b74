#pragma once

#include "dsp.h"

namespace nock::sounds {

// Raised-cosine fades so that no clip starts or ends on a step (a click).
void fadeEnds(Buffer& samples, double fadeInSeconds, double fadeOutSeconds);

double peakDb(const Buffer& samples);

// Holds every sample under `ceilingDb` with a gain that dips a moment before each peak and recovers over
// some tens of milliseconds, so a sharp attack is kept whole instead of clipped. Interleaved samples of
// `channels` channels share one gain.
void limitPeaks(Buffer& samples, int channels, double ceilingDb);

// Brings the clip's integrated loudness (see loudness.h) to `loudnessLufs`, limiting whatever peaks would
// pass `peakCeilingDb`. Returns the loudness reached.
double master(Buffer& samples, int channels, double loudnessLufs, double peakCeilingDb);

}  // namespace nock::sounds
