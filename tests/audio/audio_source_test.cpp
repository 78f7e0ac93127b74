// The audio-source component on scene objects, driven by the engine's frames through the audio system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "test_clips.h"

namespace nock::test {
namespace {

// The engine is declared before the audio system, and members are destroyed in reverse order, so
// the system goes first, while the engine it was given by reference still exists. The log also
// outlives the system, so a line written during its teardown still has somewhere to go.
class AudioSourceOnObjects : public ::testing::Test {
 protected:
  AudioSourceOnObjects() {
    // The listener is added before the audio system is made; otherwise the line that the system
    // writes at start would be missed and the headless test would count none.
    engine_.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view) {
      if (ev == "log") log_.emplace_back(primary);
    });
    audio_ = std::make_unique<AudioSystem>(engine_, true, soundDir());
  }

  // Steps the engine first and looks afterwards, so the count includes the frame in which the
  // sound ended, and a source that was already silent gives 1, not 0. A looping source would never
  // end; the limit turns that into -1 instead of a hanging test.
  int framesUntilSilent(const AudioSource& source, int limit = 10000) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine_.frame(kFrame);
      if (!source.isPlaying()) return frame;
    }
    return -1;
  }

  // Each comparison adds 0 or 1, so a line that holds the text twice still counts once.
  int linesMentioning(std::string_view text) const {
    int n = 0;
    for (const auto& l : log_) n += l.find(text) != std::string::npos;
    return n;
  }

  Engine engine_;
  std::vector<std::string> log_;
  std::unique_ptr<AudioSystem> audio_;
};

TEST_F(AudioSourceOnObjects, HeadlessStartWritesOneAudioLineAndLoadsEveryClip) {
  EXPECT_EQ(linesMentioning("Audio"), 1) << "one line for the silent backend, none for the clips";
  EXPECT_TRUE(audio_->device().silent());
  const char* names[] = {"UIButton",    "arrowHitTarget", "arrowHitGround", "arrowHitPole",  "bowString",
                         "arrowShot1",  "arrowShot2",     "arrowShot3",     "hitTarget",     "hitBullsEye",
                         "bonusOpen",   "newRecord",      "gameOver",       "applausesound", "wonapplause",
                         "error_sound", "reward_sound",   "clockTick",      "music1",        "music2",
                         "music3"};
  for (const char* name : names) EXPECT_NE(audio_->clip(name), nullptr) << name;
  EXPECT_EQ(AudioSystem::current(), audio_.get());
}

TEST_F(AudioSourceOnObjects, ClipPlaysForItsDurationInEngineFrames) {
  auto& source = GameObject::create("ClockSound").addComponent<AudioSource>();
  source.setClip(audio_->clip("bowString"));  // 0.9 s
  source.play();
  // 0.9 s at 60 frames a second is 54 frames, with no extra frame for rounding.
  EXPECT_EQ(framesUntilSilent(source), 54);
}

// Out-of-range values are clamped, not refused. A pitch of zero has to become the minimum because
// a sound lasts its duration divided by its pitch, and at zero it would never end.
TEST_F(AudioSourceOnObjects, PitchAndVolumeAreKeptWithinTheirRanges) {
  auto& source = GameObject::create("s").addComponent<AudioSource>();
  source.setVolume(1.7f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.setVolume(-0.2f);
  EXPECT_EQ(source.volume(), 0.0f);
  source.setPitch(0.0f);
  EXPECT_EQ(source.pitch(), AudioSource::kMinPitch);
  source.setPitch(100.0f);
  EXPECT_EQ(source.pitch(), AudioSource::kMaxPitch);
}

TEST_F(AudioSourceOnObjects, OneShotTakesTheSourcesPitchAndLeavesItsClip) {
  auto& source = GameObject::create("soundSources[0]").addComponent<AudioSource>();
  const AudioClipPtr own = audio_->clip("clockTick");
  source.setClip(own);
  source.setPitch(2.0f);
  // 2.7 s / 2 = 1.35 s, which is 81 frames. The source's own clip would have ended after 30, so
  // the count also shows which of the two sounds was played.
  source.playOneShot(audio_->clip("gameOver"));  // 2.7 s at double speed
  EXPECT_EQ(source.clip(), own);
  EXPECT_EQ(framesUntilSilent(source), 81);
}

TEST_F(AudioSourceOnObjects, PauseAndUnPauseContinueWhereTheSoundStood) {
  auto& source = GameObject::create("ClockSound").addComponent<AudioSource>();
  source.setClip(audio_->clip("clockTick"));  // 1 s
  source.play();
  for (int i = 0; i < 20; ++i) engine_.frame(kFrame);
  source.pause();
  // These 100 frames are longer than the whole clip, so a pause that let time run on would leave
  // nothing to resume.
  for (int i = 0; i < 100; ++i) engine_.frame(kFrame);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  source.unPause();
  // 60 frames less the 20 played before the pause. A restart from the beginning would give 60.
  EXPECT_EQ(framesUntilSilent(source), 40);
}

TEST_F(AudioSourceOnObjects, GameTimeScaleDoesNotSlowTheSound) {
  auto& source = GameObject::create("musicSource").addComponent<AudioSource>();
  source.setClip(audio_->clip("clockTick"));
  engine_.setTimeScale(0.0f);  // the pause menu stops the game, not the sound
  source.play();
  // Sound runs on the frame's real time. If it followed the scaled time, the clip would stand
  // still and the helper would return -1.
  EXPECT_EQ(framesUntilSilent(source), 60);
}

TEST_F(AudioSourceOnObjects, DisablingStopsTheSoundAndADisabledSourceStaysSilent) {
  GameObject& object = GameObject::create("musicSource");
  auto& source = object.addComponent<AudioSource>();
  source.setClip(audio_->clip("music1"));
  source.setLoop(true);
  source.play();
  source.playOneShot(audio_->clip("UIButton"));
  // Deactivating the object stops the sound for good and does not pause it, so nothing is left
  // that could resume when the object becomes active again.
  object.setActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(source.isPaused());

  // All three refused calls, one of them a one-shot, share a single warning, because game code may
  // call play in every frame.
  source.play();
  source.play();
  source.playOneShot(audio_->clip("UIButton"));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(linesMentioning("musicSource cannot play while disabled"), 1) << "said once, not every frame";

  object.setActive(true);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // The component's own switch must stop the sound just as the object's does.
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceOnObjects, DestroyedSourceGivesItsOneShotsBack) {
  GameObject& noisy = GameObject::create("noisy");
  auto& crowded = noisy.addComponent<AudioSource>();
  // The one-shot voices are one pool for all sources, so a single source can use them up and the
  // next source's one-shot is dropped.
  for (int i = 0; i < AudioDevice::kOneShotVoices; ++i) crowded.playOneShot(audio_->clip("wonapplause"));
  auto& other = GameObject::create("other").addComponent<AudioSource>();
  other.playOneShot(audio_->clip("UIButton"));
  EXPECT_FALSE(other.isPlaying()) << "every one-shot voice is taken";
  noisy.destroy();
  // One frame passes between the destroy call and the retry. The applause lasts 3 s, so the voices
  // cannot have come free in that frame by ending on their own.
  engine_.frame(kFrame);
  other.playOneShot(audio_->clip("UIButton"));
  EXPECT_TRUE(other.isPlaying());
}

TEST_F(AudioSourceOnObjects, CopiesOfATemplateTakeTheSettingsNotTheSound) {
  GameObject& original = GameObject::create("original");
  auto& source = original.addComponent<AudioSource>();
  source.setClip(audio_->clip("applausesound"));
  source.setVolume(0.3f);
  source.setPitch(1.5f);
  source.setLoop(true);
  source.play();
  GameObject& copy = GameObject::instantiate(original);
  auto* copied = copy.getComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clip(), source.clip());
  EXPECT_EQ(copied->volume(), 0.3f);
  EXPECT_EQ(copied->pitch(), 1.5f);
  EXPECT_TRUE(copied->loop());
  EXPECT_FALSE(copied->isPlaying());
  // The copy took over the loop setting, so looping must go off before its length can be counted:
  // 3 s / 1.5 = 2 s, or 120 frames.
  copied->setLoop(false);
  copied->play();
  EXPECT_EQ(framesUntilSilent(*copied), 120) << "3 s of applause at pitch 1.5";
  EXPECT_TRUE(source.isPlaying()) << "the original loops on";
}

TEST_F(AudioSourceOnObjects, SourceOutlivingTheAudioSystemFallsSilent) {
  auto& source = GameObject::create("late").addComponent<AudioSource>();
  source.setClip(audio_->clip("music3"));
  source.play();
  // The source stays in the scene with its clip set while the system it played through is gone.
  // Both play and the frame below have to cope with that.
  audio_.reset();
  EXPECT_FALSE(source.isPlaying());
  source.play();
  EXPECT_FALSE(source.isPlaying());
  // Nothing is checked after this frame; the test passes if the engine can run it with no audio
  // system left.
  engine_.frame(kFrame);
}

TEST(AudioSourceWithoutAudio, StaysSilentAndSaysSoOnce) {
  Engine engine;
  std::vector<std::string> log;
  engine.trace().addListener([&log](std::string_view ev, std::string_view primary, std::string_view) {
    if (ev == "log") log.emplace_back(primary);
  });
  auto& source = GameObject::create("lonely").addComponent<AudioSource>();
  // There is no audio system to ask for a clip by name, so the test makes its own.
  source.setClip(toneClip(1.0));
  source.play();
  source.play();
  EXPECT_FALSE(source.isPlaying());
  // The check is fatal because the next line reads the first entry.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("lonely"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace nock::test
