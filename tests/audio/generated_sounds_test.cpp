// The clips the build made, as the game decodes them: right length, no clipping, no clicks, even loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dsp.h"
#include "loudness.h"
#include "platform/audio/audio_clip.h"
#include "test_clips.h"

namespace nock::test {
namespace {

// Both bounds are inclusive. The name serves as the file name without its extension and as the
// test's name, so it may hold only letters, digits and underscores.
struct Expected {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// The clock tick has the narrowest window because the frame-counting tests of the audio source
// rely on it lasting one second.
constexpr Expected kEffects[] = {
    {"UIButton", 0.05, 0.3},       {"arrowHitTarget", 0.2, 1.0}, {"arrowHitGround", 0.2, 1.0},
    {"arrowHitPole", 0.2, 1.0},    {"bowString", 0.4, 1.5},      {"arrowShot1", 0.3, 1.2},
    {"arrowShot2", 0.3, 1.2},      {"arrowShot3", 0.3, 1.2},     {"hitTarget", 0.3, 1.5},
    {"hitBullsEye", 0.5, 2.0},     {"bonusOpen", 0.5, 2.0},      {"newRecord", 1.0, 3.0},
    {"gameOver", 1.5, 4.0},        {"applausesound", 2.0, 5.0},  {"wonapplause", 3.0, 7.0},
    {"error_sound", 0.2, 1.0},     {"reward_sound", 0.3, 1.5},   {"clockTick", 0.99, 1.01},
};
constexpr const char* kMusic[] = {"music1", "music2", "music3"};

// Averages the interleaved channels into one and scales 16-bit samples to the range -1 to 1. A
// stereo frame of 16384 and 0 becomes 16384 / 65536 = 0.25.
sounds::Buffer asFloats(const AudioClip& clip) {
  sounds::Buffer out(clip.frames());
  for (std::size_t i = 0; i < out.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < clip.channels(); ++c) sum += clip.samples()[i * clip.channels() + c];
    out[i] = sum / (32768.0f * clip.channels());
  }
  return out;
}

// The bounds are frames, not samples, and the end is exclusive. The peak is taken over both signs
// and all channels; a sample of -32768 gives exactly 1.0.
float loudestSample(const AudioClip& clip, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from * clip.channels(); i < to * clip.channels(); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(clip.samples()[i])));
  return static_cast<float>(peak) / 32768.0f;
}

void expectCleanClip(const AudioClip& clip) {
  // 10^(-1/20) is about 0.891 of full scale.
  const float ceiling = static_cast<float>(std::pow(10.0, -1.0 / 20));  // -1 dBFS
  EXPECT_LE(loudestSample(clip, 0, clip.frames()), ceiling) << clip.name() << " clips";
  EXPECT_GE(loudestSample(clip, 0, clip.frames()), 0.1f) << clip.name() << " is nearly silent";
  // The ends fade to nothing, so starting or stopping a clip never clicks.
  const std::size_t ms = static_cast<std::size_t>(clip.sampleRate()) / 1000;
  // Only the very first frame has to be near zero, which leaves room for a sharp attack, while the
  // end must stay quiet for its last 5 ms. The limit of 0.01 is about 327 of 32768.
  EXPECT_LE(loudestSample(clip, 0, 1), 0.01f) << clip.name() << " starts on a step";
  // The subtraction is unsigned, so the clip has to be at least 5 ms long.
  EXPECT_LE(loudestSample(clip, clip.frames() - 5 * ms, clip.frames()), 0.01f) << clip.name() << " ends on a step";
}

class GeneratedEffect : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedEffect, HasItsLengthAndCleanEnds) {
  const Expected& e = GetParam();
  const AudioClipPtr clip = AudioClip::load(std::filesystem::path(soundDir()) / (std::string(e.name) + ".ogg"));
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_GE(clip->duration(), e.minSeconds);
  EXPECT_LE(clip->duration(), e.maxSeconds);
  expectCleanClip(*clip);
}

INSTANTIATE_TEST_SUITE_P(Effects, GeneratedEffect, ::testing::ValuesIn(kEffects),
                         [](const auto& c) { return std::string(c.param.name); });

// Compares the effects with each other, not with a fixed level: a shift of all of them together
// passes, while one that drifts away from the rest fails.
TEST(GeneratedEffects, AllSoundAboutEquallyLoud) {
  std::vector<std::pair<double, std::string>> loudness;
  for (const Expected& e : kEffects) {
    const AudioClipPtr clip = AudioClip::load(std::filesystem::path(soundDir()) / (std::string(e.name) + ".ogg"));
    // The channel count is 1 because the conversion has already mixed the clip down.
    loudness.emplace_back(sounds::measureLoudness(asFloats(*clip), 1, clip->sampleRate()).integrated, e.name);
  }
  // Pairs sort by loudness first, so the front is the quietest effect and the back the loudest,
  // each with its name for the failure message.
  std::sort(loudness.begin(), loudness.end());
  EXPECT_LE(loudness.back().first - loudness.front().first, 3.0)
      << loudness.front().second << " at " << loudness.front().first << " dB, " << loudness.back().second << " at "
      << loudness.back().first << " dB";
}

TEST(GeneratedEffects, ShotVariantsDiffer) {
  const auto dir = std::filesystem::path(soundDir());
  const AudioClipPtr a = AudioClip::load(dir / "arrowShot1.ogg");
  const AudioClipPtr b = AudioClip::load(dir / "arrowShot2.ogg");
  const AudioClipPtr c = AudioClip::load(dir / "arrowShot3.ogg");
  // All three pairs are compared, since a and c could be equal even though both differ from b.
  EXPECT_NE(a->samples(), b->samples());
  EXPECT_NE(b->samples(), c->samples());
  EXPECT_NE(a->samples(), c->samples());
}

class GeneratedMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedMusic, IsAStereoTrackOfAMinuteOrMore) {
  const AudioClipPtr clip = AudioClip::load(std::filesystem::path(soundDir()) / (std::string(GetParam()) + ".ogg"));
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_GE(clip->duration(), 60.0);
  EXPECT_LE(clip->duration(), 150.0);
  expectCleanClip(*clip);
  // Music all the way through: no second of it is silent.
  const std::size_t second = static_cast<std::size_t>(clip->sampleRate());
  // Goes through the track in whole seconds and leaves out the last three, where the music may
  // fade. For a 60 s track the last window starts at 56 s. The subtraction is unsigned and needs a
  // track longer than 3 s.
  for (std::size_t at = 0; at + second <= clip->frames() - 3 * second; at += second)
    ASSERT_GE(loudestSample(*clip, at, at + second), 0.02f) << GetParam() << " falls silent at " << at / second << " s";
}

INSTANTIATE_TEST_SUITE_P(Music, GeneratedMusic, ::testing::ValuesIn(kMusic),
                         [](const auto& c) { return std::string(c.param); });

}  // namespace
}  // namespace nock::test
