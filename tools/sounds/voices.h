#pragma once

#include <span>

#include "dsp.h"

// The instruments the effects are played on. Each returns a dry mono voice
// starting at time zero; the effects mix and master them.
namespace nock::sounds {

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay
// line one period long, losing its highs a little on every pass. `brightness`
// in (0, 1] shapes the pluck from a soft thumb to a sharp nail.
Buffer pluckedString(double frequency, double seconds, double decaySeconds, double brightness, Rng& rng);

// A body struck once: exponentially damped resonances, the way wood, earth or
// a clock's escapement ring after a knock.
struct Mode {
  double frequency;
  double decaySeconds;
  double amplitude;
};
Buffer modalStrike(std::span<const Mode> modes, double seconds);

// A burst of low-passed noise that dies away: the grit of an impact.
Buffer noiseBurst(double seconds, double decaySeconds, double lowPassHz, Rng& rng);

// Air rushing past: noise through a band-pass whose centre glides from
// `startHz` to `endHz`, swelling quickly and fading, with the flutter of the
// fletching on top.
Buffer whoosh(double seconds, double startHz, double endHz, double flutterHz, Rng& rng);

// A struck metal bar: inharmonic partials, the high ones dying first.
Buffer chime(double frequency, double seconds);

// A brass note of additive harmonics that brightens as it swells. Vibrato in
// semitones; `glideSemitones` bends the pitch over the note (a sagging horn).
struct BrassNote {
  double frequency;
  double seconds;
  double brightness = 6;  // roughly the number of strong harmonics at full level
  double vibrato = 0;
  double glideSemitones = 0;
  bool oddHarmonicsOnly = false;  // the hollow, buzzy timbre of a warning
};
Buffer brass(const BrassNote& note);

// One pair of hands meeting: a very short band-passed crack.
Buffer clap(double centreHz, double decaySeconds, Rng& rng);

}  // namespace nock::sounds
