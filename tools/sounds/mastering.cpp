#include "mastering.h"

#include <algorithm>
#include <cmath>

namespace nock::sounds {

void fadeEnds(Buffer& samples, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = samples.size();
  const std::size_t in = std::min(n, samplesFor(fadeInSeconds));
  const std::size_t out = std::min(n, samplesFor(fadeOutSeconds));
  // The first and last sample land exactly on zero.
  for (std::size_t i = 0; i < in; ++i)
    samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
  for (std::size_t i = 0; i < out; ++i)
    samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / out));
}

double shortTermLoudnessDb(const Buffer& samples) {
  Biquad lowCut;
  lowCut.highPass(40, 0.5);
  Biquad presence;
  presence.highShelf(1700, 4);
  const std::size_t window = samplesFor(0.1);
  const std::size_t hop = window / 4;
  std::vector<double> squares(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double w = presence.process(lowCut.process(samples[i]));
    squares[i] = w * w;
  }
  double best = 0;
  for (std::size_t start = 0; start < samples.size(); start += hop) {
    const std::size_t end = std::min(samples.size(), start + window);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i) sum += squares[i];
    best = std::max(best, sum / static_cast<double>(window));
  }
  return best > 0 ? 10 * std::log10(best) : -200.0;
}

double peakDb(const Buffer& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak > 0 ? 20 * std::log10(peak) : -200.0;
}

double master(Buffer& samples, double loudnessDb, double peakCeilingDb) {
  double gainDb = loudnessDb - shortTermLoudnessDb(samples);
  gainDb = std::min(gainDb, peakCeilingDb - peakDb(samples));
  const auto gain = static_cast<float>(dbToGain(gainDb));
  for (float& s : samples) s *= gain;
  return gainDb;
}

}  // namespace nock::sounds
