/*
 * Synthesises short mono sounds from sums of sines, filtered noise or a circulating delay line.
 * Each function sizes a Buffer with samplesFor, fills it in one forward pass and returns it.
 * Samples must be computed in order wherever a filter, the delay line or an oscillator phase
 * carries state from one to the next. That state is local to the call, so the caller's Rng is the
 * only thing noise-based voices share.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>

namespace nock::sounds {

Buffer pluckedString(double frequency, double seconds, double decaySeconds, double brightness, Rng& rng) {
  // Rounding quantises the pitch to whole samples. The frequency must be positive and low enough
  // to give at least 1, because period is used as a divisor below.
  const auto period = static_cast<std::size_t>(std::lround(kSampleRate / frequency));
  std::vector<double> line(period);
  // The pluck: noise, softened for a dull pluck, with its mean removed so the
  // string does not carry a slowly dying offset.
  double smooth = 0;
  double mean = 0;
  for (double& s : line) {
    // One-pole low-pass: a brightness of 1 passes the noise unchanged, while 0.25 moves only a
    // quarter of the way to each new value.
    smooth += brightness * (rng.white() - smooth);
    s = smooth;
    mean += s;
  }
  mean /= static_cast<double>(period);
  for (double& s : line) s -= mean;

  // Loss per pass chosen so the fundamental falls by 60 dB in decaySeconds.
  const double loss = std::pow(10.0, -3.0 / (decaySeconds * frequency));
  Buffer out(samplesFor(seconds));
  std::size_t at = 0;
  for (float& o : out) {
    const std::size_t next = (at + 1) % period;
    o = static_cast<float>(line[at]);
    // line[next] is the sample due out next; at the wrap it has already been rewritten. Each cell
    // is damped once per period, so 100 Hz with a 2 s decay gives a loss of about 0.966, and 200
    // passes leave 0.001.
    line[at] = loss * 0.5 * (line[at] + line[next]);
    at = next;
  }
  return out;
}

Buffer modalStrike(std::span<const Mode> modes, double seconds) {
  Buffer out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double sum = 0;
    // Here decaySeconds is the time to fall to 1/e, not by 60 dB as in pluckedString. No modes
    // gives silence.
    for (const Mode& m : modes) sum += m.amplitude * std::exp(-t / m.decaySeconds) * std::sin(2 * kPi * m.frequency * t);
    out[i] = static_cast<float>(sum);
  }
  return out;
}

Buffer noiseBurst(double seconds, double decaySeconds, double lowPassHz, Rng& rng) {
  Biquad filter;
  filter.lowPass(lowPassHz, 0.7071);
  Buffer out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = filter.process(static_cast<float>(rng.white() * std::exp(-t / decaySeconds)));
  }
  return out;
}

Buffer whoosh(double seconds, double startHz, double endHz, double flutterHz, Rng& rng) {
  Biquad band;
  Biquad body;
  body.lowPass(5000, 0.7071);
  Buffer out(samplesFor(seconds));
  const double peakAt = 0.07;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Halfway through, a glide from 4000 to 1000 Hz stands at 2000, the geometric mean, so both
    // ends must be positive.
    const double progress = t / seconds;
    // Exponential glide: the pitch of the rush falls as the arrow leaves.
    if (i % 16 == 0) band.bandPass(startHz * std::pow(endHz / startHz, progress), 1.8);
    // Both branches equal 1 at peakAt, so the envelope has no step there.
    const double swell = t < peakAt ? std::sin(0.5 * kPi * t / peakAt) : std::exp(-(t - peakAt) / (0.28 * seconds));
    const double flutter = 1.0 - 0.35 * (0.5 + 0.5 * std::sin(2 * kPi * flutterHz * t));
    out[i] = body.process(band.process(static_cast<float>(rng.white() * swell * flutter)));
  }
  return out;
}

Buffer chime(double frequency, double seconds) {
  // Partials of a free bar, as in a glockenspiel.
  struct Partial {
    double ratio, amplitude, decay;
  };
  constexpr Partial partials[] = {{1.0, 1.0, 0.9}, {2.76, 0.45, 0.35}, {5.40, 0.22, 0.18}, {8.93, 0.10, 0.09}};
  Buffer out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double sum = 0;
    for (const Partial& p : partials) {
      // Skips partials that could alias: at 3000 Hz the 5.40 partial (16200 Hz) stays and the 8.93
      // one (26790 Hz) goes.
      if (p.ratio * frequency >= 18000) continue;
      sum += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * kPi * p.ratio * frequency * t);
    }
    const double attack = std::min(1.0, t / 0.002);
    out[i] = static_cast<float>(sum * attack);
  }
  return out;
}

Buffer brass(const BrassNote& note) {
  const double attack = 0.035;
  const double release = 0.09;
  // Negative for notes shorter than the release, which then start already partly faded.
  const double sustainEnd = note.seconds - release;
  Buffer out(samplesFor(note.seconds));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The attack peaks at 1, where the decay towards 0.85 also begins, so the two join smoothly.
    double level = t < attack ? t / attack : 0.85 + 0.15 * std::exp(-(t - attack) / 0.08);
    if (t > sustainEnd) level *= std::max(0.0, 1.0 - (t - sustainEnd) / release);
    const double bend = note.glideSemitones * (t / note.seconds) +
                        note.vibrato * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.25);
    const double frequency = note.frequency * std::pow(2.0, bend / 12);
    // Accumulated because the frequency changes per sample; computing the phase from t directly
    // would distort the bend.
    phase += 2 * kPi * frequency / kSampleRate;
    // A horn brightens as it is blown harder.
    const double spread = 0.5 + note.brightness * level;
    double sum = 0;
    // The frequency must stay positive, or this limit is never reached.
    for (int n = 1; n * frequency < 16000; ++n) {
      if (note.oddHarmonicsOnly && n % 2 == 0) continue;
      sum += std::exp(-(n - 1) / spread) / n * std::sin(n * phase);
    }
    out[i] = static_cast<float>(level * sum);
  }
  return out;
}

Buffer clap(double centreHz, double decaySeconds, Rng& rng) {
  Biquad band;
  // Drawn once per call, so claps with equal arguments still differ in width.
  band.bandPass(centreHz, rng.uniform(1.0, 1.8));
  // Six time constants bring the envelope down to about 0.0025, so the cut-off is barely heard.
  Buffer out(samplesFor(decaySeconds * 6));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double envelope = std::min(1.0, t / 0.0006) * std::exp(-t / decaySeconds);
    out[i] = band.process(static_cast<float>(rng.white() * envelope));
  }
  return out;
}

}  // namespace nock::sounds
