#pragma once
// The audio-source component: a clip with volume, pitch and looping on a scene object, and one-shots played
// beside it. It sounds through the current audio system; it stops when disabled and falls silent when
// destroyed.
#include <memory>

#include "engine/component.h"
#include "platform/audio/audio_voice.h"

namespace nock {

class AudioSource : public Behaviour<AudioSource> {
 public:
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  AudioSource() = default;
  // A copy takes the settings, never the sound that is playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // A new clip stops the old one.
  void setClip(AudioClipPtr clip);
  const AudioClipPtr& clip() const { return clip_; }
  void setVolume(float volume);  // clamped to 0..1
  float volume() const { return volume_; }
  void setPitch(float pitch);  // clamped to kMinPitch..kMaxPitch
  float pitch() const { return pitch_; }
  void setLoop(bool loop);
  bool loop() const { return loop_; }

  // From the start; a paused source resumes instead. A disabled source does not play (logged once).
  void play();
  void stop();
  void pause();
  void unPause();
  // Plays `clip` once at this source's volume and pitch without replacing its own clip.
  void playOneShot(const AudioClipPtr& clip);
  // True while the source's clip or a one-shot on it sounds; false while paused.
  bool isPlaying() const;
  bool isPaused() const;

 protected:
  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioVoice* voice();
  bool mayPlay();

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  std::unique_ptr<AudioVoice> voice_;
  bool warnedDisabled_ = false;
  bool warnedNoAudio_ = false;
};

}  // namespace nock
