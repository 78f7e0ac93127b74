/*
 * Plays clips through OpenAL sources. The device uploads a clip's samples once, into a buffer
 * cached by the clip's address, which voices and pooled one-shot sources then share. A voice whose
 * clip is still decoding keeps a requested play or pause in `waiting_`, and the device's advance()
 * carries it out once the clip is ready. Device and voices hold plain pointers to each other, so
 * whichever is destroyed first unhooks itself from the other.
 */
#include "platform/audio/openal_audio.h"

#include <string>

namespace nock {
namespace {

// The preset AL_STOPPED stands if the query fails, because a failed AL call leaves its output
// untouched.
ALint stateOf(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// The game's sounds are not placed in the world: every source sits on the listener.
void makeFlat(ALuint source) {
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open(AudioLog log) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The context goes before the device: OpenAL will not close a device that still has contexts.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, std::move(log)));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, AudioLog log)
    : device_(device), context_(context), log_(std::move(log)) {
  for (Shot& s : shots_) {
    alGenSources(1, &s.source);
    makeFlat(s.source);
  }
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  // Voices may outlive the device. Detaching deletes their sources while the context is still
  // current and nulls their `device_`, so their later calls return before touching OpenAL.
  for (OpenAlVoice* v : voices_) v->detach();
  for (Shot& s : shots_) {
    alSourceStop(s.source);
    alDeleteSources(1, &s.source);
  }
  // Only after the sources are gone, since a buffer still attached to a source cannot be deleted.
  for (auto& [clip, upload] : buffers_) alDeleteBuffers(1, &upload.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

std::unique_ptr<AudioVoice> OpenAlAudioDevice::createVoice() {
  ALuint source = 0;
  alGenSources(1, &source);
  makeFlat(source);
  auto voice = std::make_unique<OpenAlVoice>(*this, source);
  voices_.push_back(voice.get());
  return voice;
}

void OpenAlAudioDevice::advance(double) {
  for (OpenAlVoice* v : voices_)
    if (!v->attached_) v->attachWhenReady();
}

void OpenAlAudioDevice::prepare(const AudioClipPtr& clip) {
  if (clip) bufferFor(clip);
}

// Uploads on first use and returns the cached buffer afterwards. A refused clip is cached too, as
// buffer 0, so it is tried and logged once; playOneShot() gives up on 0, and a voice's source
// simply gets no buffer.
ALuint OpenAlAudioDevice::bufferFor(const AudioClipPtr& clip) {
  auto found = buffers_.find(clip.get());
  if (found != buffers_.end()) return found->second.buffer;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip->samples();
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    if (log_) log_("Audio: the sound card refused the clip " + clip->name());
    buffer = 0;
  }
  buffers_.emplace(clip.get(), Upload{clip, buffer});
  return buffer;
}

// Finds a source that is neither playing nor paused, so a shot that ran out is reused without any
// cleanup, while a paused one keeps its place. The full pool is reported once in the device's
// lifetime.
OpenAlAudioDevice::Shot* OpenAlAudioDevice::freeShot() {
  for (Shot& s : shots_) {
    const ALint state = stateOf(s.source);
    if (state != AL_PLAYING && state != AL_PAUSED) return &s;
  }
  if (!warnedFull_ && log_) log_("Audio: too many one-shot sounds at once; the newest are dropped");
  warnedFull_ = true;
  return nullptr;
}

OpenAlVoice::OpenAlVoice(OpenAlAudioDevice& device, ALuint source) : device_(&device), source_(source) {}

OpenAlVoice::~OpenAlVoice() {
  if (!device_) return;
  // Also clears this voice as owner of its shots, so that the pool keeps no pointer to a destroyed
  // voice.
  stop();
  alDeleteSources(1, &source_);
  std::erase(device_->voices_, this);
}

void OpenAlVoice::detach() {
  // The device is closing: its sources go with it.
  alSourceStop(source_);
  alDeleteSources(1, &source_);
  device_ = nullptr;
}

// A shot that ended by itself keeps its owner until it is reused, so `fn` can be handed a stopped
// source; pause() and unpause() therefore check the state first.
template <class Fn>
void OpenAlVoice::forEachShot(Fn fn) const {
  for (auto& s : device_->shots_)
    if (s.owner == this) fn(s.source);
}

void OpenAlVoice::setClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  // A play requested for the previous clip does not carry over to the new one.
  waiting_ = Waiting::No;
  attached_ = false;
  if (!device_) return;
  // OpenAL rejects a buffer change on a playing or paused source, so the stop comes first. Buffer
  // 0 then removes the old clip while the new one may still be decoding.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  attachWhenReady();
}

void OpenAlVoice::attachWhenReady() {
  if (!clip_) {
    attached_ = true;
    return;
  }
  if (!clip_->ready()) return;
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(device_->bufferFor(clip_)));
  attached_ = true;
  if (waiting_ == Waiting::Play) alSourcePlay(source_);
  if (waiting_ == Waiting::Paused) {
    // Pausing has no effect on a source that is not playing; starting it first leaves it paused at
    // the beginning, where unpause() can resume it.
    alSourcePlay(source_);
    alSourcePause(source_);
  }
  waiting_ = Waiting::No;
}

void OpenAlVoice::setVolume(float volume) {
  // Remembered because a later one-shot takes its volume from here, as it does its pitch.
  volume_ = volume;
  if (!device_) return;
  alSourcef(source_, AL_GAIN, volume);
  forEachShot([volume](ALuint s) { alSourcef(s, AL_GAIN, volume); });
}

void OpenAlVoice::setPitch(float pitch) {
  pitch_ = pitch;
  if (!device_) return;
  alSourcef(source_, AL_PITCH, pitch);
  forEachShot([pitch](ALuint s) { alSourcef(s, AL_PITCH, pitch); });
}

void OpenAlVoice::setLoop(bool loop) {
  if (device_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlVoice::play() {
  if (!device_) return;
  if (isPaused()) {
    unpause();
    return;
  }
  if (!attached_) {
    waiting_ = Waiting::Play;
    return;
  }
  if (clip_) alSourcePlay(source_);  // from the start, also when already playing
}

void OpenAlVoice::stop() {
  if (!device_) return;
  waiting_ = Waiting::No;
  alSourceStop(source_);
  for (auto& s : device_->shots_) {
    if (s.owner != this) continue;
    alSourceStop(s.source);
    s.owner = nullptr;
  }
}

void OpenAlVoice::pause() {
  if (!device_) return;
  // With the clip still decoding there is no sound to pause, so the request itself changes;
  // unpause() turns it back.
  if (waiting_ == Waiting::Play) waiting_ = Waiting::Paused;
  if (stateOf(source_) == AL_PLAYING) alSourcePause(source_);
  forEachShot([](ALuint s) {
    if (stateOf(s) == AL_PLAYING) alSourcePause(s);
  });
}

void OpenAlVoice::unpause() {
  if (!device_) return;
  if (waiting_ == Waiting::Paused) waiting_ = Waiting::Play;
  // alSourcePlay resumes a paused source where it stood.
  if (stateOf(source_) == AL_PAUSED) alSourcePlay(source_);
  forEachShot([](ALuint s) {
    if (stateOf(s) == AL_PAUSED) alSourcePlay(s);
  });
}

void OpenAlVoice::playOneShot(const AudioClipPtr& clip) {
  if (!device_ || !clip) return;
  OpenAlAudioDevice::Shot* shot = device_->freeShot();
  if (!shot) return;
  const ALuint buffer = device_->bufferFor(clip);
  if (buffer == 0) return;
  // Claimed only once a usable buffer exists, so a refused clip leaves the shot as it was.
  shot->owner = this;
  alSourcei(shot->source, AL_BUFFER, static_cast<ALint>(buffer));
  // A pooled source still has the settings of its last use, so volume and pitch are set again each
  // time.
  alSourcef(shot->source, AL_GAIN, volume_);
  alSourcef(shot->source, AL_PITCH, pitch_);
  alSourcei(shot->source, AL_LOOPING, AL_FALSE);
  alSourcePlay(shot->source);
}

bool OpenAlVoice::isPlaying() const {
  if (!device_) return false;
  // A play waiting for its decode already counts as playing, so a caller polling this does not
  // take the sound for finished.
  if (waiting_ == Waiting::Play || stateOf(source_) == AL_PLAYING) return true;
  bool playing = false;
  forEachShot([&playing](ALuint s) { playing = playing || stateOf(s) == AL_PLAYING; });
  return playing;
}

// One paused one-shot is enough to make the voice paused, and play() then resumes instead of
// restarting the clip.
bool OpenAlVoice::isPaused() const {
  if (!device_) return false;
  if (waiting_ == Waiting::Paused || stateOf(source_) == AL_PAUSED) return true;
  bool paused = false;
  forEachShot([&paused](ALuint s) { paused = paused || stateOf(s) == AL_PAUSED; });
  return paused;
}

}  // namespace nock
