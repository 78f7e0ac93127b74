/*
 * Keeps time for clips without output, as positions counted in sample frames. The device's
 * advance() moves the playing voices and the unpaused one-shots forward and ends what has reached
 * its clip's end. One-shots sit in a fixed pool in the device, where a null owner marks a free
 * entry. Voices and device unlink from each other on destruction, whichever goes first.
 */
#include "platform/audio/silent_audio.h"

#include <algorithm>
#include <cmath>

namespace nock {
namespace {

// Frame times such as 1/60 s are not exact in binary; a clip counts as over when it is within this many
// sample frames of its end, so 30 frames of 1/60 s finish a 0.5 s clip as they should.
constexpr double kEndTolerance = 1e-6;

// For example, 0.1 s at pitch 2 of a 44100 Hz clip is 8820 frames.
double framesIn(const AudioClip& clip, double seconds, float pitch) { return seconds * pitch * clip.sampleRate(); }

bool finished(const AudioClip& clip, double position) {
  return position >= static_cast<double>(clip.frames()) - kEndTolerance;
}

}  // namespace

SilentAudioDevice::SilentAudioDevice(AudioLog log) : log_(std::move(log)) {}

SilentAudioDevice::~SilentAudioDevice() {
  for (SilentVoice* v : voices_) v->detach();
}

std::unique_ptr<AudioVoice> SilentAudioDevice::createVoice() {
  auto voice = std::make_unique<SilentVoice>(*this);
  voices_.push_back(voice.get());
  return voice;
}

SilentAudioDevice::Shot* SilentAudioDevice::freeShot() {
  for (Shot& s : shots_)
    if (!s.owner) return &s;
  if (!warnedFull_ && log_) log_("Audio: too many one-shot sounds at once; the newest are dropped");
  warnedFull_ = true;
  return nullptr;
}

void SilentAudioDevice::advance(double seconds) {
  for (SilentVoice* v : voices_) v->advance(seconds);
  for (Shot& s : shots_) {
    if (!s.owner || s.paused) continue;
    // Reads the owner's present pitch, so a change applies to shots already sounding. The owner is
    // still alive here: a voice's destructor frees its shots through stop().
    s.position += framesIn(*s.clip, seconds, s.owner->pitch_);
    if (finished(*s.clip, s.position)) s = Shot{};
  }
}

SilentVoice::SilentVoice(SilentAudioDevice& device) : device_(&device) {}

SilentVoice::~SilentVoice() {
  if (!device_) return;
  stop();
  std::erase(device_->voices_, this);
}

void SilentVoice::detach() {
  device_ = nullptr;
  state_ = State::Stopped;
  position_ = 0;
}

void SilentVoice::advance(double seconds) {
  if (state_ != State::Playing) return;
  position_ += framesIn(*clip_, seconds, pitch_);
  if (!finished(*clip_, position_)) return;
  if (loop_) {
    // Keeps the overshoot so a loop does not drift: in a 100-frame clip, position 90 plus 25 gives
    // 115 and goes on at 15.
    position_ = std::fmod(position_, static_cast<double>(clip_->frames()));
    // A position within the tolerance just below the end passes through fmod unchanged and would
    // count as finished again, so it becomes 0.
    if (finished(*clip_, position_)) position_ = 0;
  } else {
    state_ = State::Stopped;
    position_ = 0;
  }
}

void SilentVoice::setClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  state_ = State::Stopped;
  position_ = 0;
}

void SilentVoice::play() {
  if (!device_) return;
  if (isPaused()) {
    unpause();
    return;
  }
  // Keeps empty clips from ever reaching Playing; advance() relies on this when it dereferences
  // `clip_` and takes the remainder by its length.
  if (!clip_ || clip_->frames() == 0) return;
  state_ = State::Playing;
  position_ = 0;
}

void SilentVoice::stop() {
  state_ = State::Stopped;
  position_ = 0;
  if (!device_) return;
  // Resetting the entry both frees it and lets go of its clip.
  for (auto& s : device_->shots_)
    if (s.owner == this) s = SilentAudioDevice::Shot{};
}

void SilentVoice::pause() {
  if (state_ == State::Playing) state_ = State::Paused;
  if (!device_) return;
  for (auto& s : device_->shots_)
    if (s.owner == this) s.paused = true;
}

void SilentVoice::unpause() {
  if (state_ == State::Paused) state_ = State::Playing;
  if (!device_) return;
  for (auto& s : device_->shots_)
    if (s.owner == this) s.paused = false;
}

void SilentVoice::playOneShot(const AudioClipPtr& clip) {
  if (!device_ || !clip || clip->frames() == 0) return;
  if (SilentAudioDevice::Shot* s = device_->freeShot()) *s = {this, clip, 0, false};
}

bool SilentVoice::isPlaying() const {
  if (state_ == State::Playing) return true;
  if (!device_) return false;
  return std::any_of(device_->shots_.begin(), device_->shots_.end(),
                     [this](const auto& s) { return s.owner == this && !s.paused; });
}

bool SilentVoice::isPaused() const {
  if (state_ == State::Paused) return true;
  if (!device_) return false;
  return std::any_of(device_->shots_.begin(), device_->shots_.end(),
                     [this](const auto& s) { return s.owner == this && s.paused; });
}

}  // namespace nock
