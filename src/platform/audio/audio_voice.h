#pragma once
// One sound source of an audio backend: a clip of its own plus the one-shots played on it.
#include "platform/audio/audio_clip.h"

namespace nock {

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;

  // A new clip stops the old one; one-shots already sounding go on.
  virtual void setClip(AudioClipPtr clip) = 0;
  // Volume (0 to 1) and pitch (playback speed, > 0) apply to the clip and to the one-shots sounding on the
  // voice, at once.
  virtual void setVolume(float volume) = 0;
  virtual void setPitch(float pitch) = 0;
  virtual void setLoop(bool loop) = 0;

  // Starts the clip from its beginning; on a paused voice, resumes the clip and the one-shots where they were.
  virtual void play() = 0;
  // Stops the clip and the one-shots.
  virtual void stop() = 0;
  virtual void pause() = 0;
  virtual void unpause() = 0;
  // Plays a clip once at the voice's volume and pitch, beside its own clip, which it neither replaces nor
  // stops.
  virtual void playOneShot(const AudioClipPtr& clip) = 0;

  // True while the clip or a one-shot on this voice sounds; false while paused.
  virtual bool isPlaying() const = 0;
  virtual bool isPaused() const = 0;
};

}  // namespace nock
