/*
 * Keeps a source's clip and settings in its own fields and mirrors them into a voice obtained from
 * the current audio system. Setters store the value first and pass it on if a voice exists;
 * voice() copies all the stored settings into a new one. Playing needs an active, enabled source,
 * while stopping and pausing do not.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/audio/audio_system.h"

namespace nock {

// The voice and both warning flags are left at their defaults, so a copy makes its own voice and
// may log its own warnings.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_) {}

AudioSource::~AudioSource() = default;

AudioVoice* AudioSource::voice() {
  if (voice_) return voice_.get();
  AudioSystem* audio = AudioSystem::current();
  if (!audio) {
    if (!warnedNoAudio_) logLine("Audio: no audio system, " + gameObject().name() + " stays silent");
    warnedNoAudio_ = true;
    return nullptr;
  }
  voice_ = audio->device().createVoice();
  // Settings changed before the voice existed live only in the fields, so they must all be handed
  // over here.
  voice_->setClip(clip_);
  voice_->setVolume(volume_);
  voice_->setPitch(pitch_);
  voice_->setLoop(loop_);
  return voice_.get();
}

// The voice is made with the source, so that its first sound in play allocates nothing. Without an audio
// system it waits for the first sound, which says why the source stays silent.
void AudioSource::awake() {
  if (AudioSystem::current()) voice();
}

bool AudioSource::mayPlay() {
  if (isActiveAndEnabled()) return true;
  // Said once: game code may well retry every frame.
  if (!warnedDisabled_) logLine("Audio: " + gameObject().name() + " cannot play while disabled");
  // The flag is never cleared, so a source that is enabled and later disabled again stays quiet
  // about it.
  warnedDisabled_ = true;
  return false;
}

void AudioSource::setClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  if (voice_) voice_->setClip(clip_);
}

void AudioSource::setVolume(float volume) {
  // A volume of 1.5 is stored as 1, so volume() reports the clamped value.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) voice_->setVolume(volume_);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (voice_) voice_->setPitch(pitch_);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (voice_) voice_->setLoop(loop_);
}

void AudioSource::play() {
  if (!mayPlay()) return;
  if (AudioVoice* v = voice()) v->play();
}

void AudioSource::stop() {
  if (voice_) voice_->stop();
}

void AudioSource::pause() {
  if (voice_) voice_->pause();
}

void AudioSource::unPause() {
  if (!mayPlay()) return;
  // This does not create a voice: without one, nothing can have been paused.
  if (voice_) voice_->unpause();
}

void AudioSource::playOneShot(const AudioClipPtr& clip) {
  if (!mayPlay()) return;
  if (AudioVoice* v = voice()) v->playOneShot(clip);
}

bool AudioSource::isPlaying() const { return voice_ && voice_->isPlaying(); }

bool AudioSource::isPaused() const { return voice_ && voice_->isPaused(); }

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { voice_.reset(); }

}  // namespace nock
