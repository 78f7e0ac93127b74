// The loudness meter, the peak limiter of the mastering and the plan that the build holds the clips to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dsp.h"
#include "loudness.h"
#include "loudness_plan.h"
#include "mastering.h"

namespace nock::sounds {
namespace {

Buffer sine(double hz, double peakDb, double seconds, int channels = 1) {
  Buffer b;
  const double a = dbToGain(peakDb);
  for (std::size_t i = 0; i < samplesFor(seconds); ++i)
    for (int c = 0; c < channels; ++c) b.push_back(static_cast<float>(a * std::sin(2 * kPi * hz * i / kSampleRate)));
  return b;
}

// A full-scale 997 Hz sine in one channel reads -3.01 LUFS on a BS.1770 meter; each channel adds its power.
TEST(LoudnessMeter, ReadsTheReferenceTones) {
  struct Case {
    double peakDb, seconds;
    int channels;
    double lufs;
  };
  const Case cases[] = {{0, 3, 1, -3.01}, {-20, 3, 1, -23.01}, {-20, 3, 2, -20.0}, {-40, 1, 1, -43.01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.peakDb) + " dBFS, " + std::to_string(c.channels) + " channels");
    const Loudness l = measureLoudness(sine(997, c.peakDb, c.seconds, c.channels), c.channels, kSampleRate);
    EXPECT_NEAR(l.integrated, c.lufs, 0.05);
    EXPECT_NEAR(l.samplePeak, c.peakDb, 0.01);
  }
}

// A click shorter than the meter's block counts against the quiet after it: a tenth of a block of tone
// is ten times less energy, 10 dB under the same tone held.
TEST(LoudnessMeter, MeasuresAShortClickAgainstTheSilenceAfterIt) {
  const Loudness held = measureLoudness(sine(997, -10, 0.4), 1, kSampleRate);
  const Loudness click = measureLoudness(sine(997, -10, 0.04), 1, kSampleRate);
  EXPECT_NEAR(held.integrated - click.integrated, 10.0, 0.3);
}

TEST(LoudnessMeter, RefusesALayoutItCannotMeasure) {
  EXPECT_THROW(measureLoudness(Buffer(100, 0.f), 3, kSampleRate), std::runtime_error);
  EXPECT_THROW(measureLoudness(Buffer(100, 0.f), 1, 0), std::runtime_error);
}

TEST(Mastering, LimitsPeaksWithoutFlatteningTheRest) {
  // A quiet tone with one loud burst in its middle.
  Buffer b = sine(440, -20, 1.0);
  const Buffer burst = sine(2000, 0, 0.01);
  mixInto(b, burst, 0.5);
  limitPeaks(b, 1, -6);
  EXPECT_LE(peakDb(b), -6.0 + 1e-6);
  // Away from the burst the tone is untouched.
  float early = 0;
  for (std::size_t i = 0; i < samplesFor(0.4); ++i) early = std::max(early, std::abs(b[i]));
  EXPECT_NEAR(20 * std::log10(early), -20.0, 0.01);
}

TEST(Mastering, BringsAClipToItsLoudnessUnderTheCeiling) {
  struct Case {
    double startDb, targetLufs, ceilingDb;
  };
  // Quiet to loud, loud to quiet, and one that only the limiter lets reach its loudness.
  const Case cases[] = {{-40, -18, -1.5}, {-3, -26, -1.5}, {-20, -6, -1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetLufs);
    Buffer b = sine(997, c.startDb, 2.0);
    mixInto(b, sine(3000, c.startDb, 0.005), 1.0);  // a sharp attack
    const double reached = master(b, 1, c.targetLufs, c.ceilingDb);
    EXPECT_NEAR(reached, c.targetLufs, 0.1);
    EXPECT_NEAR(measureLoudness(b, 1, kSampleRate).integrated, c.targetLufs, 0.1);
    EXPECT_LE(peakDb(b), c.ceilingDb + 1e-6);
  }
}

MeasuredClip clip(const char* name, bool music, double lufs, double peak = -6) {
  MeasuredClip c;
  c.name = name;
  c.music = music;
  c.loudness.integrated = lufs;
  c.loudness.samplePeak = peak;
  return c;
}

TEST(LoudnessPlanCheck, NamesEveryBreach) {
  const LoudnessPlan plan;  // music -26 +- 1, effects -18 +- 1.5, effects 6 LU over the music, peaks -1
  struct Case {
    const char* what;
    std::vector<MeasuredClip> clips;
    std::vector<std::string> breaches;
  };
  const Case cases[] = {
      {"kept", {clip("music1", true, -26.4), clip("music2", true, -25.2), clip("bowString", false, -18.6)}, {}},
      {"music too loud",
       {clip("music1", true, -15.6), clip("bowString", false, -18.0)},
       {"music1: -15.6 LUFS, the plan has -26.0 \u00B1 1.0",
        "bowString: only -2.4 LU above the loudest music, the plan has 6.0"}},
      {"an effect too quiet",
       {clip("music1", true, -26.0), clip("UIButton", false, -17.5), clip("bowString", false, -30.6)},
       {"bowString: -30.6 LUFS, the plan has -18.0 \u00B1 1.5",
        "bowString: only -4.6 LU above the loudest music, the plan has 6.0"}},
      {"effect in its window, music at its top: the margin still holds",
       {clip("music1", true, -25.0), clip("hitTarget", false, -19.0)}, {}},
      {"clipping", {clip("music1", true, -26.0, -0.2), clip("hitTarget", false, -18.0)},
       {"music1: peaks at -0.2 dBFS, above -1.0"}},
      {"silent effect", {clip("music1", true, -26.0), clip("hitTarget", false, -HUGE_VAL)},
       {"hitTarget: -inf LUFS, the plan has -18.0 \u00B1 1.5",
        "hitTarget: only -inf LU above the loudest music, the plan has 6.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(planBreaches(c.clips, plan), c.breaches);
  }
}

}  // namespace
}  // namespace nock::sounds
