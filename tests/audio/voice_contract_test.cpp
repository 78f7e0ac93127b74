// What every audio backend's voices promise the game: the OpenAL Soft backend (on the library's null output,
// which plays in real time without a sound card) and the silent backend of headless runs, through the same
// cases. Time passes by the device's frame advance and, on a real device, by real time as well.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.h"
#include "test_clips.h"

namespace nock::test {
namespace {

class VoiceContract : public ::testing::TestWithParam<bool> {
 protected:
  bool headless() const { return GetParam(); }

  void SetUp() override {
    device_ = AudioDevice::open(headless(), [this](std::string_view l) { log_.emplace_back(l); });
    if (!headless() && device_->silent()) GTEST_SKIP() << "no OpenAL output here (the test runs with ALSOFT_DRIVERS=null)";
    if (headless()) {
      EXPECT_EQ(log_.size(), 1u) << "choosing the silent backend is one log line";
    } else {
      EXPECT_TRUE(log_.empty()) << "a working device is not worth a log line";
    }
    log_.clear();
  }

  // One frame of 1/60 s: the device moves on by it, and a real one is given the real time to play it.
  void frame() {
    device_->advance(kFrame);
    if (!headless()) std::this_thread::sleep_for(std::chrono::microseconds(16667));
  }
  // Frames until the voice falls silent, up to `seconds`' worth.
  bool fallsSilentWithin(const AudioVoice& voice, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (!voice.isPlaying()) return true;
      frame();
    }
    return !voice.isPlaying();
  }

  std::vector<std::string> log_;
  std::unique_ptr<AudioDevice> device_;
};

INSTANTIATE_TEST_SUITE_P(Backends, VoiceContract, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& b) { return b.param ? "Silent" : "OpenAl"; });

TEST_P(VoiceContract, PlayPauseResumeStop) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(5.0));
  EXPECT_FALSE(voice->isPlaying());
  voice->play();
  EXPECT_TRUE(voice->isPlaying());
  voice->pause();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_TRUE(voice->isPaused());
  voice->play();
  EXPECT_TRUE(voice->isPlaying()) << "play resumes a paused voice";
  voice->pause();
  voice->unpause();
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_FALSE(voice->isPaused());
  voice->stop();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_FALSE(voice->isPaused());
}

TEST_P(VoiceContract, ShortClipEndsOnItsOwn) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(0.1));
  voice->play();
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_TRUE(fallsSilentWithin(*voice, 3.0));
}

TEST_P(VoiceContract, OneShotSoundsBesideTheClipWithoutReplacingIt) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(5.0));
  voice->playOneShot(toneClip(0.1));
  EXPECT_TRUE(voice->isPlaying()) << "is-playing covers a one-shot";
  EXPECT_TRUE(fallsSilentWithin(*voice, 3.0));
  voice->play();
  EXPECT_TRUE(voice->isPlaying());
  voice->playOneShot(toneClip(0.1));
  EXPECT_FALSE(fallsSilentWithin(*voice, 0.6)) << "the five-second clip plays on after the one-shot";
}

TEST_P(VoiceContract, PauseAndStopReachTheClipAndTheOneShots) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(5.0));
  voice->play();
  voice->playOneShot(toneClip(5.0));
  voice->playOneShot(toneClip(2.0));
  voice->pause();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_TRUE(voice->isPaused());
  voice->unpause();
  EXPECT_TRUE(voice->isPlaying());
  voice->stop();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_FALSE(voice->isPaused());
}

TEST_P(VoiceContract, OneShotsBelongToTheirVoice) {
  auto busy = device_->createVoice();
  auto idle = device_->createVoice();
  busy->playOneShot(toneClip(5.0));
  EXPECT_TRUE(busy->isPlaying());
  EXPECT_FALSE(idle->isPlaying());
  idle->pause();
  EXPECT_TRUE(busy->isPlaying()) << "pausing one voice leaves another's one-shots alone";
  idle->stop();
  EXPECT_TRUE(busy->isPlaying());
}

TEST_P(VoiceContract, HigherPitchEndsSooner) {
  // 0.6 s of clip at pitch 4 lasts 0.15 s, so it ends well before the same clip at pitch 1.
  auto fast = device_->createVoice();
  auto slow = device_->createVoice();
  fast->setPitch(4.0f);
  fast->setClip(toneClip(0.6));
  slow->setClip(toneClip(0.6));
  fast->play();
  slow->play();
  ASSERT_TRUE(fallsSilentWithin(*fast, 3.0));
  EXPECT_TRUE(slow->isPlaying());
}

// The device's one-shots come from one pool: past its size they are dropped with one log line, and a voice
// that stops or goes away gives its one-shots back.
struct PoolCase {
  const char* name;
  bool destroy;  // the full voice goes away, or only stops
};

TEST_P(VoiceContract, OneShotsBeyondTheDevicesPoolAreDroppedWithOneLogLine) {
  for (const PoolCase c : {PoolCase{"stopped", false}, PoolCase{"destroyed", true}}) {
    SCOPED_TRACE(c.name);
    auto voice = device_->createVoice();
    for (int i = 0; i < AudioDevice::kOneShotVoices; ++i) voice->playOneShot(toneClip(5.0));
    auto other = device_->createVoice();
    other->playOneShot(toneClip(5.0));
    other->playOneShot(toneClip(5.0));
    EXPECT_FALSE(other->isPlaying()) << "the pool is full";
    if (c.destroy) {
      voice.reset();
    } else {
      voice->stop();
    }
    other->playOneShot(toneClip(5.0));
    EXPECT_TRUE(other->isPlaying()) << "the full voice's one-shots went back to the pool";
    other->stop();
  }
  EXPECT_EQ(log_.size(), 1u) << "one line for the drops, and only once";
}

TEST_P(VoiceContract, StereoClipsPlay) {
  std::vector<std::int16_t> samples(2 * kRate / 2, 0);
  auto clip = std::make_shared<const AudioClip>("stereo", std::move(samples), 2, kRate);
  auto voice = device_->createVoice();
  device_->prepare(clip);
  voice->setClip(clip);
  voice->play();
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_TRUE(fallsSilentWithin(*voice, 3.0));
}

}  // namespace
}  // namespace nock::test
