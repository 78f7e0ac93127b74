// The OpenAL Soft backend on the library's null output, which plays in real time without a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.h"
#include "test_clips.h"

namespace nock::test {
namespace {

// These tests run against the real clock, so they use long clips where a sound must still be
// playing and generous limits where it must end. The device is declared after the log its callback
// writes to, and so is destroyed before it.
class OpenAlVoice : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = AudioDevice::open(false, [this](std::string_view l) { log_.emplace_back(l); });
    // A skip during set-up also keeps the test body from running, so no test here mistakes the
    // silent backend for OpenAL. The silent backend moves only when it is advanced, and waiting
    // would not end its sounds.
    if (device_->silent()) GTEST_SKIP() << "no OpenAL output here (the test runs with ALSOFT_DRIVERS=null)";
    EXPECT_TRUE(log_.empty()) << "a working device is not worth a log line";
  }

  // Real time passes on the device's own thread; wait for the voice to fall silent, or give up.
  static bool fallsSilentWithin(const AudioVoice& voice, std::chrono::milliseconds limit) {
    // The steady clock does not jump when the system time is changed. A true result means that
    // silence was seen before the deadline.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (!voice.isPlaying()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  std::vector<std::string> log_;
  std::unique_ptr<AudioDevice> device_;
};

TEST_F(OpenAlVoice, PlayPauseResumeStop) {
  auto voice = device_->createVoice();
  // Five seconds is far longer than the test takes, so each change of state comes from a call and
  // not from the clip running out.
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
  voice->stop();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_FALSE(voice->isPaused());
}

TEST_F(OpenAlVoice, ShortClipEndsOnItsOwn) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(0.1));
  voice->play();
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_TRUE(fallsSilentWithin(*voice, std::chrono::seconds(3)));
}

TEST_F(OpenAlVoice, OneShotSoundsBesideTheClipWithoutReplacingIt) {
  auto voice = device_->createVoice();
  voice->setClip(toneClip(5.0));
  voice->playOneShot(toneClip(0.1));
  EXPECT_TRUE(voice->isPlaying()) << "is-playing covers a one-shot";
  // Play has not been called yet. If the one-shot had started the five-second clip as well, the
  // voice would still sound at the limit.
  EXPECT_TRUE(fallsSilentWithin(*voice, std::chrono::seconds(3)));
  voice->play();
  EXPECT_TRUE(voice->isPlaying());
  voice->playOneShot(toneClip(0.1));
  // 600 ms is well past the end of the 0.1 s one-shot and well short of the clip's five seconds.
  EXPECT_FALSE(fallsSilentWithin(*voice, std::chrono::milliseconds(600)))
      << "the five-second clip plays on after the one-shot";
}

TEST_F(OpenAlVoice, PauseAndStopReachTheOneShots) {
  auto voice = device_->createVoice();
  voice->playOneShot(toneClip(5.0));
  // The voice's own clip is never set here, so its paused state comes from the one-shot alone.
  voice->pause();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_TRUE(voice->isPaused());
  voice->unpause();
  EXPECT_TRUE(voice->isPlaying());
  voice->stop();
  EXPECT_FALSE(voice->isPlaying());
}

TEST_F(OpenAlVoice, OneShotsBelongToTheirVoice) {
  auto a = device_->createVoice();
  auto b = device_->createVoice();
  a->playOneShot(toneClip(5.0));
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  // One-shots come from a shared pool, so a stop must pick out those of its own voice and leave
  // the others playing.
  b->stop();
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(OpenAlVoice, HigherPitchEndsSooner) {
  // 0.6 s of clip at pitch 4 lasts 0.15 s, so it ends well before the same clip at pitch 1.
  auto fast = device_->createVoice();
  auto slow = device_->createVoice();
  fast->setPitch(4.0f);
  fast->setClip(toneClip(0.6));
  slow->setClip(toneClip(0.6));
  fast->play();
  slow->play();
  // The slow voice has about 0.45 s left when the fast one ends, which leaves room for the 5 ms
  // polling and a late wake-up.
  ASSERT_TRUE(fallsSilentWithin(*fast, std::chrono::seconds(3)));
  EXPECT_TRUE(slow->isPlaying());
}

TEST_F(OpenAlVoice, PoolOfOneShotsIsSharedAndGivenBack) {
  auto voice = device_->createVoice();
  for (int i = 0; i < AudioDevice::kOneShotVoices; ++i) voice->playOneShot(toneClip(5.0));
  auto other = device_->createVoice();
  other->playOneShot(toneClip(5.0));
  EXPECT_FALSE(other->isPlaying()) << "the pool is full";
  // Filling the pool logs nothing; the single line comes from the one-shot that found no voice.
  EXPECT_EQ(log_.size(), 1u);
  // The tones still have most of their five seconds to run, so only the destruction can have freed
  // the pool.
  voice.reset();
  other->playOneShot(toneClip(5.0));
  EXPECT_TRUE(other->isPlaying()) << "a destroyed voice's one-shots went back to the pool";
}

TEST_F(OpenAlVoice, StereoClipsPlay) {
  // The samples are interleaved, so this makes kRate / 2 frames, half a second of stereo. They are
  // all zero, which does not matter: playing is a matter of time, not of loudness.
  std::vector<std::int16_t> samples(2 * kRate / 2, 0);
  auto clip = std::make_shared<const AudioClip>("stereo", std::move(samples), 2, kRate);
  auto voice = device_->createVoice();
  // Preparing a clip ahead is optional; the other tests here set and play theirs without it.
  device_->prepare(clip);
  voice->setClip(clip);
  voice->play();
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_TRUE(fallsSilentWithin(*voice, std::chrono::seconds(3)));
}

}  // namespace
}  // namespace nock::test
