/*
 * Holds each measured clip to the loudness target and peak ceiling of the plan, then compares the
 * quietest effect with the loudest music. One clip can add several messages, and the comparison
 * between the two groups comes last.
 */
#include "loudness_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace nock::sounds {

namespace {
std::string figure(double lufs) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", lufs);
  return text;
}
}  // namespace

std::vector<std::string> planBreaches(const std::vector<MeasuredClip>& clips, const LoudnessPlan& plan) {
  std::vector<std::string> out;
  double loudestMusic = -std::numeric_limits<double>::infinity();
  const MeasuredClip* quietestEffect = nullptr;
  for (const MeasuredClip& c : clips) {
    const double target = c.music ? plan.musicLufs : plan.effectLufs;
    const double tolerance = c.music ? plan.musicTolerance : plan.effectTolerance;
    const double lufs = c.loudness.integrated;
    // The finite check also catches NaN, which would slip through the comparison alone.
    if (!std::isfinite(lufs) || std::abs(lufs - target) > tolerance)
      out.push_back(c.name + ": " + figure(lufs) + " LUFS, the plan has " + figure(target) + " \u00B1 " +
                    figure(tolerance));
    if (c.loudness.samplePeak > plan.peakCeilingDb)
      out.push_back(c.name + ": peaks at " + figure(c.loudness.samplePeak) + " dBFS, above " +
                    figure(plan.peakCeilingDb));
    if (c.music) loudestMusic = std::max(loudestMusic, lufs);
    else if (!quietestEffect || lufs < quietestEffect->loudness.integrated) quietestEffect = &c;
  }
  // Skipped when there is no effect or no music with a finite loudness. With the default plan an
  // effect at -19.5 and music at -25 both pass on their own, yet are only 5.5 LU apart and break
  // the 6 LU rule.
  if (quietestEffect && std::isfinite(loudestMusic) &&
      !(quietestEffect->loudness.integrated - loudestMusic >= plan.effectsOverMusic))
    out.push_back(quietestEffect->name + ": only " + figure(quietestEffect->loudness.integrated - loudestMusic) +
                  " LU above the loudest music, the plan has " + figure(plan.effectsOverMusic));
  return out;
}

}  // namespace nock::sounds
