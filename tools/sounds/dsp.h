#pragma once

#include <cstdint>
#include <vector>

namespace nock::sounds {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Mono samples at kSampleRate, nominally in [-1, 1].
using Buffer = std::vector<float>;

std::size_t samplesFor(double seconds);

// A small generator of our own so that every build makes the very same sounds,
// whatever standard library the distributions use.
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  double uniform();                          // [0, 1)
  double uniform(double low, double high);   // [low, high)
  double white();                            // [-1, 1)

 private:
  std::uint64_t state_;
};

// Second-order filter on the well-known audio-cookbook formulas. Coefficients
// may be changed between samples for sweeps; the state is kept.
class Biquad {
 public:
  void lowPass(double frequency, double q);
  void highPass(double frequency, double q);
  void bandPass(double frequency, double q);  // unity gain at the centre
  void highShelf(double frequency, double gainDb);
  float process(float x);

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds `source` times `gain` into `target` starting at `atSeconds`, growing
// the target when the source runs past its end.
void mixInto(Buffer& target, const Buffer& source, double atSeconds, float gain = 1.0f);

double dbToGain(double db);
double noteFrequency(int midiNote);

}  // namespace nock::sounds
