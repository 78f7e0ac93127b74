// The silent backend keeps every clip exactly as long as it would sound, counted in frames of real time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/audio_device.h"
#include "test_clips.h"

namespace nock::test {
namespace {

class SilentTiming : public ::testing::Test {
 protected:
  std::vector<std::string> log_;
  std::unique_ptr<AudioDevice> device_ = AudioDevice::open(true, [this](std::string_view l) { log_.emplace_back(l); });

  // Frames of 1/60 s until the voice falls silent; -1 if it still sounds after `limit` frames.
  int framesUntilSilent(const AudioVoice& voice, int limit = 10000) {
    for (int frame = 1; frame <= limit; ++frame) {
      device_->advance(kFrame);
      if (!voice.isPlaying()) return frame;
    }
    return -1;
  }
};

TEST_F(SilentTiming, ChoosingTheSilentBackendWritesOneLogLine) {
  EXPECT_TRUE(device_->silent());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("headless"), std::string::npos) << log_[0];
}

struct LengthCase {
  double seconds;
  float pitch;
  int frames;  // frames of 1/60 s after which the clip has ended
};

// The same lengths for the voice's own clip and for a one-shot on it.
class ClipLength : public SilentTiming, public ::testing::WithParamInterface<std::tuple<LengthCase, bool>> {};

TEST_P(ClipLength, SoundsForItsDurationDividedByPitch) {
  const auto [c, oneShot] = GetParam();
  auto voice = device_->createVoice();
  voice->setPitch(c.pitch);
  if (oneShot) {
    voice->playOneShot(toneClip(c.seconds));
  } else {
    voice->setClip(toneClip(c.seconds));
    voice->play();
  }
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_EQ(framesUntilSilent(*voice), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ClipLength,
                         ::testing::Combine(::testing::Values(LengthCase{0.5, 1.0f, 30}, LengthCase{0.5, 2.0f, 15},
                                                              LengthCase{1.0, 1.5f, 40}, LengthCase{0.1, 0.5f, 12},
                                                              LengthCase{0.9, 1.0f, 54}, LengthCase{0.51, 1.0f, 31}),
                                            ::testing::Bool()),
                         [](const auto& p) {
                           const LengthCase& c = std::get<0>(p.param);
                           return std::string(std::get<1>(p.param) ? "OneShot" : "Clip") +
                                  std::to_string(std::lround(c.seconds * 1000)) + "msAtPitch" +
                                  std::to_string(std::lround(c.pitch * 100)) + "Percent";
                         });

TEST_F(SilentTiming, ThreeRunsOfTheSameFramesEndOnTheSameFrame) {
  // Frame times that vary, as a real clock's do: the outcome must still be the same every run.
  const double frames[] = {0.016, 0.017, 0.0165, 0.033, 0.015};
  std::vector<int> ends;
  for (int run = 0; run < 3; ++run) {
    auto voice = device_->createVoice();
    voice->setClip(toneClip(0.7));
    voice->play();
    int n = 0;
    while (voice->isPlaying()) device_->advance(frames[n++ % 5]);
    ends.push_back(n);
  }
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_EQ(ends[1], ends[2]);
  EXPECT_GE(ends[0], 35);  // 0.7 s at about 0.0195 s a frame
  EXPECT_LE(ends[0], 37);
}

TEST_F(SilentTiming, PitchChangedMidwaySpeedsUpTheRest) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(1.0));
  voice->play();
  for (int i = 0; i < 30; ++i) device_->advance(kFrame);  // half-way
  voice->setPitch(2.0f);
  EXPECT_EQ(framesUntilSilent(*voice), 15);
}

TEST_F(SilentTiming, PauseFreezesTheClipAndItsOneShotsUntilResumed) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(1.0));
  voice->play();
  for (int i = 0; i < 30; ++i) device_->advance(kFrame);
  voice->playOneShot(toneClip(2.0));
  voice->pause();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_TRUE(voice->isPaused());
  for (int i = 0; i < 600; ++i) device_->advance(kFrame);
  EXPECT_TRUE(voice->isPaused()) << "a paused voice waits however long the pause lasts";
  voice->unpause();
  EXPECT_FALSE(voice->isPaused());
  // The one-shot had 2 s left; the clip's remaining half second ends within it.
  EXPECT_EQ(framesUntilSilent(*voice), 120);
}

// Play three quarters into a one-second clip: a paused voice resumes where it stood, a playing one starts
// the clip again.
struct PlayAgainCase {
  const char* what;
  bool pausedFirst;
  int framesLeft;
};

TEST_F(SilentTiming, PlayOnAPausedVoiceResumesAndOnAPlayingVoiceStartsAgain) {
  for (const PlayAgainCase c : {PlayAgainCase{"paused", true, 15}, PlayAgainCase{"playing", false, 60}}) {
    SCOPED_TRACE(c.what);
    auto voice = device_->createVoice();
    voice->setClip(toneClip(1.0));
    voice->play();
    for (int i = 0; i < 45; ++i) device_->advance(kFrame);
    if (c.pausedFirst) voice->pause();
    voice->play();
    EXPECT_EQ(framesUntilSilent(*voice), c.framesLeft);
  }
}

TEST_F(SilentTiming, LoopingClipSoundsUntilStopped) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(0.25));
  voice->setLoop(true);
  voice->play();
  EXPECT_EQ(framesUntilSilent(*voice, 600), -1);
  voice->setLoop(false);
  EXPECT_LE(framesUntilSilent(*voice), 15) << "turning looping off lets the current pass finish";
  voice->setLoop(true);
  voice->play();
  voice->stop();
  EXPECT_FALSE(voice->isPlaying());
}

TEST_F(SilentTiming, OneShotKeepsTheVoicesOwnClip) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(1.0));
  voice->playOneShot(toneClip(0.2));
  EXPECT_EQ(framesUntilSilent(*voice), 12) << "only the one-shot was sounding";
  voice->play();
  EXPECT_EQ(framesUntilSilent(*voice), 60) << "play still plays the voice's own one-second clip";

  voice->play();
  for (int i = 0; i < 30; ++i) device_->advance(kFrame);
  voice->playOneShot(toneClip(0.2));
  EXPECT_EQ(framesUntilSilent(*voice), 30) << "a one-shot neither restarts nor cuts the clip";
}

TEST_F(SilentTiming, IsPlayingCoversTheLongerOfClipAndOneShot) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(0.2));
  voice->play();
  voice->playOneShot(toneClip(1.0));
  EXPECT_EQ(framesUntilSilent(*voice), 60);
}

TEST_F(SilentTiming, NewClipStopsTheOldOneButNotTheOneShots) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(1.0));
  voice->play();
  voice->playOneShot(toneClip(0.5));
  voice->setClip(toneClip(3.0));
  EXPECT_EQ(framesUntilSilent(*voice), 30);
}

// The way the game's effect pool uses voices: each effect goes to the first idle voice, and is dropped when
// all are busy.
TEST_F(SilentTiming, EffectPoolFillsTheFirstIdleVoiceAndDropsOverflow) {
  std::vector<std::unique_ptr<AudioVoice>> pool;
  for (int i = 0; i < 3; ++i) pool.push_back(device_->createVoice());
  auto playOnFirstIdle = [&](const AudioClipPtr& clip) {
    for (auto& v : pool)
      if (!v->isPlaying()) {
        v->playOneShot(clip);
        return static_cast<int>(&v - pool.data());
      }
    return -1;
  };
  EXPECT_EQ(playOnFirstIdle(toneClip(1.0)), 0);
  EXPECT_EQ(playOnFirstIdle(toneClip(0.25)), 1);
  EXPECT_EQ(playOnFirstIdle(toneClip(1.0)), 2);
  EXPECT_EQ(playOnFirstIdle(toneClip(1.0)), -1);
  for (int i = 0; i < 15; ++i) device_->advance(kFrame);
  EXPECT_TRUE(pool[0]->isPlaying());
  EXPECT_FALSE(pool[1]->isPlaying()) << "the quarter-second effect is over";
  EXPECT_TRUE(pool[2]->isPlaying());
  EXPECT_EQ(playOnFirstIdle(toneClip(1.0)), 1);
}

TEST_F(SilentTiming, VoiceOutlivingItsDeviceIsSilentAndSafe) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(1.0));
  voice->play();
  device_.reset();
  EXPECT_FALSE(voice->isPlaying()) << "a closed device sounds nothing";
  voice->play();
  voice->playOneShot(toneClip(1.0));
  EXPECT_FALSE(voice->isPlaying());
  voice->pause();
  voice->stop();
}

}  // namespace
}  // namespace nock::test
