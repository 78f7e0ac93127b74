/*
 * Ties the sound device and the clip library to the engine and makes itself the current audio
 * system. render() runs the per-frame work: it prepares clips whose background decode has
 * finished, then moves the device on by the real time passed.
 */
#include "platform/audio/audio_system.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace nock {
namespace {

AudioSystem* currentSystem = nullptr;

void log(std::string_view line) { logLine(line); }

}  // namespace

AudioSystem::AudioSystem(Engine& engine, bool headless, const std::filesystem::path& soundFolder)
    : engine_(engine),
      device_(AudioDevice::open(headless, log)),
      clips_(AudioClipLibrary::loadFolder(soundFolder, log)),
      lastTime_(engine.unscaledTime()),
      previous_(currentSystem) {
  for (const AudioClipPtr& clip : clips_.clips()) {
    if (clip->ready()) device_->prepare(clip);
    else decoding_.push_back(clip);
  }
  engine_.addSystem(this);
  currentSystem = this;
}

AudioSystem::~AudioSystem() {
  // The engine may have been shut down first.
  if (Engine::currentOrNull() == &engine_) engine_.removeSystem(this);
  // Systems nest like a stack: destroying the newest brings back the one that was current before
  // it.
  if (currentSystem == this) currentSystem = previous_;
}

AudioSystem* AudioSystem::current() { return currentSystem; }

void AudioSystem::render() {
  std::erase_if(decoding_, [this](const AudioClipPtr& clip) {
    if (!clip->ready()) return false;
    if (!clip->decodeProblem().empty()) logLine("Audio: " + clip->decodeProblem());
    device_->prepare(clip);
    return true;
  });
  const double now = engine_.unscaledTime();
  device_->advance(now - lastTime_);
  lastTime_ = now;
}

}  // namespace nock
