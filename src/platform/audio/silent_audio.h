#pragma once
// The silent backend: no sound card, but every clip takes exactly as long as it would take to hear, counted
// in the frames' real time, so the game's sound rules run the same (and deterministically) without output.
#include <array>
#include <vector>

#include "platform/audio/audio_device.h"

namespace nock {

class SilentVoice;

class SilentAudioDevice final : public AudioDevice {
 public:
  explicit SilentAudioDevice(AudioLog log);
  ~SilentAudioDevice() override;

  std::unique_ptr<AudioVoice> createVoice() override;
  void prepare(const AudioClipPtr&) override {}
  void advance(double seconds) override;
  bool silent() const override { return true; }

 private:
  friend class SilentVoice;
  // Where a clip has got to, in sample frames of the clip.
  struct Shot {
    const SilentVoice* owner = nullptr;
    AudioClipPtr clip;
    double position = 0;
    bool paused = false;
  };
  Shot* freeShot();

  AudioLog log_;
  bool warnedFull_ = false;
  std::array<Shot, kOneShotVoices> shots_;
  std::vector<SilentVoice*> voices_;
};

class SilentVoice final : public AudioVoice {
 public:
  explicit SilentVoice(SilentAudioDevice& device);
  ~SilentVoice() override;

  void setClip(AudioClipPtr clip) override;
  void setVolume(float volume) override { volume_ = volume; }
  void setPitch(float pitch) override { pitch_ = pitch; }
  void setLoop(bool loop) override { loop_ = loop; }
  void play() override;
  void stop() override;
  void pause() override;
  void unpause() override;
  void playOneShot(const AudioClipPtr& clip) override;
  bool isPlaying() const override;
  bool isPaused() const override;

 private:
  friend class SilentAudioDevice;
  enum class State { Stopped, Playing, Paused };
  void advance(double seconds);
  void detach();

  SilentAudioDevice* device_;
  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  State state_ = State::Stopped;
  double position_ = 0;
};

}  // namespace nock
