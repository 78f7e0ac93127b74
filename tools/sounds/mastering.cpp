#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "loudness.h"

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

double peakDb(const Buffer& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak > 0 ? 20 * std::log10(peak) : -200.0;
}

void limitPeaks(Buffer& samples, int channels, double ceilingDb) {
  const auto step = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / step;
  const double ceiling = dbToGain(ceilingDb);
  // The gain each frame needs on its own.
  std::vector<double> need(frames, 1.0);
  for (std::size_t f = 0; f < frames; ++f)
    for (std::size_t c = 0; c < step; ++c)
      need[f] = std::min(need[f], ceiling / std::max(1e-9, static_cast<double>(std::abs(samples[f * step + c]))));
  // Looking 2 ms ahead, then recovering with a 40 ms time constant; a 2 ms average smooths the dip, and
  // since every frame of the average looks ahead over the frame it lands on, no peak passes the ceiling.
  const std::size_t ahead = std::max<std::size_t>(1, samplesFor(0.002));
  const double recover = 1.0 - std::exp(-1.0 / (0.040 * kSampleRate));
  std::vector<double> gain(frames, 1.0);
  std::deque<std::size_t> window;  // indices of rising need over [f, f + ahead]
  double held = 1.0;
  for (std::size_t f = 0, next = 0; f < frames; ++f) {
    for (; next < frames && next <= f + ahead; ++next) {
      while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
      window.push_back(next);
    }
    while (window.front() < f) window.pop_front();
    held = std::min(need[window.front()], held + (1.0 - held) * recover);
    gain[f] = held;
  }
  // The average over the last `ahead` frames, counting frames before the clip as unity gain.
  double sum = static_cast<double>(ahead);
  for (std::size_t f = 0; f < frames; ++f) {
    sum += gain[f] - (f >= ahead ? gain[f - ahead] : 1.0);
    const double smooth = std::min(sum / static_cast<double>(ahead), gain[f]);
    for (std::size_t c = 0; c < step; ++c) samples[f * step + c] *= static_cast<float>(smooth);
  }
}

double master(Buffer& samples, int channels, double loudnessLufs, double peakCeilingDb) {
  // Limiting lowers the loudness a little each time: some rounds settle it (a clip made of sharp clicks,
  // whose peaks the limiter holds, takes the most).
  double reached = measureLoudness(samples, channels, kSampleRate).integrated;
  for (int round = 0; round < 30 && std::abs(reached - loudnessLufs) > 0.05; ++round) {
    const auto gain = static_cast<float>(dbToGain(loudnessLufs - reached));
    for (float& s : samples) s *= gain;
    if (peakDb(samples) > peakCeilingDb) limitPeaks(samples, channels, peakCeilingDb);
    reached = measureLoudness(samples, channels, kSampleRate).integrated;
  }
  return reached;
}

}  // namespace nock::sounds
