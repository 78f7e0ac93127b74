#pragma once
// The OpenAL Soft backend. Every voice owns one AL source for its clip; one-shots borrow AL sources from a
// fixed pool owned by the device, so playing one allocates nothing and never takes over the voice's clip.
#include <array>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/audio_device.h"

namespace nock {

class OpenAlVoice;

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // Null when no device or context can be had.
  static std::unique_ptr<OpenAlAudioDevice> open(AudioLog log);
  ~OpenAlAudioDevice() override;

  std::unique_ptr<AudioVoice> createVoice() override;
  void prepare(const AudioClipPtr& clip) override;
  // Starts the voices whose clip was still decoding when they were asked to play.
  void advance(double) override;
  bool silent() const override { return false; }

 private:
  friend class OpenAlVoice;
  struct Shot {
    ALuint source = 0;
    const OpenAlVoice* owner = nullptr;
  };
  struct Upload {
    AudioClipPtr clip;  // kept alive so its address cannot be reused by another clip
    ALuint buffer = 0;
  };
  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, AudioLog log);
  ALuint bufferFor(const AudioClipPtr& clip);
  Shot* freeShot();

  ALCdevice* device_;
  ALCcontext* context_;
  AudioLog log_;
  bool warnedFull_ = false;
  std::array<Shot, kOneShotVoices> shots_{};
  std::unordered_map<const AudioClip*, Upload> buffers_;
  std::vector<OpenAlVoice*> voices_;
};

class OpenAlVoice final : public AudioVoice {
 public:
  OpenAlVoice(OpenAlAudioDevice& device, ALuint source);
  ~OpenAlVoice() override;

  void setClip(AudioClipPtr clip) override;
  void setVolume(float volume) override;
  void setPitch(float pitch) override;
  void setLoop(bool loop) override;
  void play() override;
  void stop() override;
  void pause() override;
  void unpause() override;
  void playOneShot(const AudioClipPtr& clip) override;
  bool isPlaying() const override;
  bool isPaused() const override;

 private:
  friend class OpenAlAudioDevice;
  template <class Fn>
  void forEachShot(Fn fn) const;
  void detach();
  // The clip's buffer goes on the source once its decode is done; until then a play waits for it.
  void attachWhenReady();

  OpenAlAudioDevice* device_;
  ALuint source_;
  AudioClipPtr clip_;
  bool attached_ = false;   // the clip's buffer is on the source
  enum class Waiting { No, Play, Paused } waiting_ = Waiting::No;  // a play asked for before attached_
  float volume_ = 1;
  float pitch_ = 1;
};

}  // namespace nock
