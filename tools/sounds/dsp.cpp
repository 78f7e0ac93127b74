/*
 * Converts seconds, decibels and MIDI note numbers into sample counts, gains and hertz, and
 * supplies seeded noise, a second-order filter and additive mixing. A filter is shaped by one of
 * its design methods, which hand raw coefficients to set, and then fed one sample at a time
 * through process. The random numbers depend only on the seed and on how many were drawn before,
 * so reordering draws changes the sound.
 */
#include "dsp.h"

#include <cmath>

namespace nock::sounds {

std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

double Rng::uniform() {
  // splitmix64: tiny, fast and well distributed.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so the
  // result never rounds up to 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::uniform(double low, double high) { return low + (high - low) * uniform(); }

double Rng::white() { return uniform(-1.0, 1.0); }

// Dividing by a0 here spares process a division per sample; a0 must not be zero.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::lowPass(double frequency, double q) {
  const double w = 2 * kPi * frequency / kSampleRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highPass(double frequency, double q) {
  const double w = 2 * kPi * frequency / kSampleRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandPass(double frequency, double q) {
  const double w = 2 * kPi * frequency / kSampleRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highShelf(double frequency, double gainDb) {
  // Dividing by 40 gives the square root of the shelf's amplitude gain: +12 dB makes a about 2,
  // and the highest frequencies rise by a squared, about 4.
  const double a = std::pow(10.0, gainDb / 40);
  const double w = 2 * kPi * frequency / kSampleRate;
  const double c = std::cos(w);
  const double alpha = std::sin(w) / 2 * std::sqrt(2.0);
  const double s = 2 * std::sqrt(a) * alpha;
  set(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - s),
      (a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - s);
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older slots are filled before the newer ones are overwritten.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void mixInto(Buffer& target, const Buffer& source, double atSeconds, float gain) {
  // The offset is unsigned, so atSeconds must not be negative.
  const std::size_t offset = samplesFor(atSeconds);
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += gain * source[i];
}

double dbToGain(double db) { return std::pow(10.0, db / 20); }

// Note 69 is 440 Hz and twelve notes double it, so note 81 gives 880 Hz.
double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace nock::sounds
