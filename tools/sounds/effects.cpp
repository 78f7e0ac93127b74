#include "effects.h"

#include <algorithm>
#include <cmath>

#include "voices.h"

namespace nock::sounds {
namespace {

Buffer uiButton() {
  const Mode modes[] = {{1900, 0.018, 1.0}, {3150, 0.010, 0.4}, {650, 0.025, 0.5}};
  Buffer out = modalStrike(modes, 0.12);
  Rng rng(11);
  mixInto(out, noiseBurst(0.01, 0.0015, 6000, rng), 0, 0.3f);
  return out;
}

Buffer arrowHitTarget() {
  // A dull, woody thwack into the straw boss, then the shaft quivering.
  const Mode modes[] = {{150, 0.07, 1.0}, {330, 0.045, 0.6}, {560, 0.03, 0.4}, {900, 0.02, 0.25}};
  Buffer out = modalStrike(modes, 0.45);
  Rng rng(21);
  mixInto(out, noiseBurst(0.08, 0.012, 2500, rng), 0, 0.9f);
  mixInto(out, pluckedString(220, 0.4, 0.3, 0.3, rng), 0.01, 0.15f);
  return out;
}

Buffer arrowHitGround() {
  // Earth swallows the highs: a low thump and a short crunch of soil.
  const Mode modes[] = {{85, 0.08, 1.0}, {190, 0.04, 0.5}, {310, 0.025, 0.3}};
  Buffer out = modalStrike(modes, 0.4);
  Rng rng(31);
  mixInto(out, noiseBurst(0.2, 0.04, 900, rng), 0, 1.2f);
  mixInto(out, noiseBurst(0.05, 0.012, 3000, rng), 0.004, 0.25f);
  return out;
}

Buffer arrowHitPole() {
  // A hard knock on the wooden post, brighter than the target, and the
  // arrow's shaft ringing against it.
  const Mode modes[] = {{440, 0.09, 1.0}, {1010, 0.06, 0.6}, {1730, 0.04, 0.4}, {2650, 0.025, 0.25}};
  Buffer out = modalStrike(modes, 0.6);
  Rng rng(41);
  mixInto(out, noiseBurst(0.04, 0.006, 5000, rng), 0, 0.5f);
  mixInto(out, pluckedString(262, 0.55, 0.4, 0.5, rng), 0.005, 0.25f);
  return out;
}

Buffer bowString() {
  Rng rng(51);
  Buffer out = pluckedString(98, 0.9, 0.8, 0.55, rng);
  const Mode thump[] = {{70, 0.05, 0.6}};
  mixInto(out, modalStrike(thump, 0.3), 0, 0.5f);
  return out;
}

Buffer arrowShot(double snapHz, double startHz, double endHz, double flutterHz, double seconds, std::uint64_t seed) {
  Rng rng(seed);
  Buffer out = pluckedString(snapHz, seconds, 0.3, 0.7, rng);
  for (float& s : out) s *= 0.5f;
  mixInto(out, whoosh(seconds - 0.01, startHz, endHz, flutterHz, rng), 0.01, 1.6f);
  return out;
}

Buffer arrowShot1() { return arrowShot(110, 3000, 700, 38, 0.6, 61); }
Buffer arrowShot2() { return arrowShot(123, 2600, 600, 44, 0.55, 62); }
Buffer arrowShot3() { return arrowShot(104, 3400, 820, 33, 0.7, 63); }

Buffer hitTarget() {
  Buffer out = chime(noteFrequency(84), 0.8);  // C6
  mixInto(out, chime(noteFrequency(91), 0.76), 0.04, 0.35f);
  return out;
}

Buffer hitBullsEye() {
  Buffer out = chime(noteFrequency(88), 1.4);  // E6, B6, E7: a bright rising sparkle
  mixInto(out, chime(noteFrequency(95), 1.3), 0.09, 0.8f);
  mixInto(out, chime(noteFrequency(100), 1.2), 0.18, 0.5f);
  return out;
}

Buffer bonusOpen() {
  Buffer out;
  const int notes[] = {84, 88, 91, 96, 100};  // C major, up two octaves
  for (int i = 0; i < 5; ++i) mixInto(out, chime(noteFrequency(notes[i]), 1.0), 0.07 * i, 0.8f - 0.07f * i);
  return out;
}

Buffer rewardSound() {
  Buffer out = chime(noteFrequency(95), 0.12);  // B6 then E7, the ring of a coin
  mixInto(out, chime(noteFrequency(100), 0.8), 0.08, 1.0f);
  mixInto(out, chime(noteFrequency(107), 0.5), 0.16, 0.25f);
  return out;
}

Buffer newRecord() {
  // Ta-ta-ta-taaa: a rising C major call in two horns, with a drum under
  // the last note.
  struct Step {
    int lead, second;
    double at, seconds;
  };
  constexpr Step steps[] = {{72, 67, 0.0, 0.14}, {76, 72, 0.13, 0.14}, {79, 76, 0.26, 0.14}, {84, 79, 0.39, 1.1}};
  Buffer out;
  for (const Step& s : steps) {
    mixInto(out, brass({.frequency = noteFrequency(s.lead), .seconds = s.seconds, .brightness = 7, .vibrato = 0.08}),
            s.at, 0.6f);
    mixInto(out, brass({.frequency = noteFrequency(s.second), .seconds = s.seconds, .brightness = 5}), s.at, 0.4f);
  }
  const Mode drum[] = {{98, 0.25, 1.0}, {147, 0.12, 0.4}};
  mixInto(out, modalStrike(drum, 0.9), 0.39, 0.5f);
  return out;
}

Buffer gameOver() {
  // The falling "wah, wah, wah, waaah" of a tired trombone.
  Buffer out;
  const int notes[] = {55, 54, 53};  // G3, F#3, F3
  for (int i = 0; i < 3; ++i)
    mixInto(out, brass({.frequency = noteFrequency(notes[i]), .seconds = 0.42, .brightness = 4, .glideSemitones = -0.3}),
            0.45 * i);
  mixInto(out,
          brass({.frequency = noteFrequency(52), .seconds = 1.35, .brightness = 4, .vibrato = 0.35, .glideSemitones = -0.8}),
          1.35);
  return out;
}

Buffer errorSound() {
  Buffer out = brass({.frequency = noteFrequency(58), .seconds = 0.16, .brightness = 5, .oddHarmonicsOnly = true});
  mixInto(out, brass({.frequency = noteFrequency(53), .seconds = 0.3, .brightness = 5, .oddHarmonicsOnly = true}), 0.19);
  return out;
}

Buffer applause(int clappers, double seconds, std::uint64_t seed) {
  // Every clapper keeps a rhythm of their own, joins in a moment after the
  // others and tires at a different time, which is what makes a crowd.
  Rng rng(seed);
  Buffer out(samplesFor(seconds));
  for (int c = 0; c < clappers; ++c) {
    const double rate = rng.uniform(3.5, 6.0);
    const double centre = rng.uniform(700, 2600);
    const double decay = rng.uniform(0.005, 0.012);
    const double level = rng.uniform(0.4, 1.0);
    const double start = rng.uniform(0, 0.35);
    const double stop = seconds - rng.uniform(0.35, 1.5);
    for (double t = start; t < stop; t += rng.uniform(0.9, 1.1) / rate) {
      const double tiring = std::clamp((stop - t) / 0.6, 0.15, 1.0);
      mixInto(out, clap(centre * rng.uniform(0.92, 1.08), decay, rng), t, static_cast<float>(level * tiring));
    }
  }
  out.resize(samplesFor(seconds));
  return out;
}

Buffer whistle(double seconds, double fromHz, double toHz) {
  Buffer out(samplesFor(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double glide = std::min(1.0, t / 0.2);
    const double frequency = fromHz + (toHz - fromHz) * glide + 25 * std::sin(2 * kPi * 6 * t);
    phase += 2 * kPi * frequency / kSampleRate;
    const double level = std::min(1.0, t / 0.05) * std::min(1.0, (seconds - t) / 0.12);
    out[i] = static_cast<float>(level * std::sin(phase));
  }
  return out;
}

Buffer applauseSound() { return applause(30, 3.0, 71); }

Buffer wonApplause() {
  Buffer out = applause(70, 4.5, 81);
  mixInto(out, whistle(0.7, 1700, 2500), 0.4, 0.12f);
  mixInto(out, whistle(0.55, 1900, 2800), 1.5, 0.1f);
  out.resize(samplesFor(4.5));
  return out;
}

Buffer clockTick() {
  // Tick and tock half a second apart, so the clip loops at one beat a
  // second and a higher pitch makes the clock hurry.
  const Mode tick[] = {{2500, 0.006, 1.0}, {4200, 0.004, 0.6}, {1300, 0.010, 0.3}};
  const Mode tock[] = {{1900, 0.007, 1.0}, {3300, 0.005, 0.5}, {1000, 0.012, 0.3}};
  Rng rng(91);
  Buffer out = modalStrike(tick, 0.1);
  mixInto(out, noiseBurst(0.01, 0.0015, 8000, rng), 0, 0.5f);
  mixInto(out, modalStrike(tock, 0.1), 0.5, 0.8f);
  mixInto(out, noiseBurst(0.01, 0.0015, 6000, rng), 0.5, 0.4f);
  out.resize(samplesFor(1.0));
  return out;
}

constexpr Effect kCatalogue[] = {
    {"UIButton", uiButton},
    {"arrowHitTarget", arrowHitTarget},
    {"arrowHitGround", arrowHitGround},
    {"arrowHitPole", arrowHitPole},
    {"bowString", bowString},
    {"arrowShot1", arrowShot1},
    {"arrowShot2", arrowShot2},
    {"arrowShot3", arrowShot3},
    {"hitTarget", hitTarget},
    {"hitBullsEye", hitBullsEye},
    {"bonusOpen", bonusOpen},
    {"newRecord", newRecord},
    {"gameOver", gameOver},
    {"applausesound", applauseSound},
    {"wonapplause", wonApplause},
    {"error_sound", errorSound},
    {"reward_sound", rewardSound},
    {"clockTick", clockTick},
};

}  // namespace

std::span<const Effect> effectCatalogue() { return kCatalogue; }

}  // namespace nock::sounds
