#include "engine/component.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace nock {

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  refreshEnabled();
}

bool Component::isActiveAndEnabled() const { return live_; }

const MethodTable& Component::methods() const {
  static const MethodTable none;
  return none;
}

bool Component::call(std::string_view method, const Arg& arg) {
  if (methods().call(*this, method, arg)) return true;
  logLine(std::string("No operation named \"") + std::string(method) + "\" on " + owner_->name());
  return false;
}

void Component::invoke(std::string_view method, float seconds) {
  if (!methods().has(method)) {
    logLine(std::string("Delayed call to unknown operation \"") + std::string(method) + "\" on " + owner_->name());
    return;
  }
  Engine::current().scheduleCall(*this, method, seconds);
}

void Component::cancelInvoke() { Engine::current().cancelCalls(*this); }

bool Component::isInvoking(std::string_view method) const { return Engine::current().hasCall(*this, method); }

void Component::startRoutine(Routine routine) { Engine::current().startRoutine(*this, std::move(routine)); }

void Component::deliverTriggerEnter(Collider& other) {
  if (live_) onTriggerEnter(other);
}

void Component::refreshEnabled() {
  if (destroyed_ || !owner_->live_) return;
  if (owner_->activeInHierarchy_ && !awoken_) {
    awoken_ = true;
    awake();
    if (destroyed_) return;
  }
  const bool should = owner_->activeInHierarchy_ && enabled_ && awoken_;
  if (should && !live_) {
    live_ = true;
    onEnable();
  } else if (!should && live_) {
    live_ = false;
    // Routines and delayed calls belong to the running component and stop with it.
    Engine::current().cancelCalls(*this);
    Engine::current().stopRoutines(*this);
    onDisable();
  }
}

void Component::runStart() {
  started_ = true;
  start();
}

}  // namespace nock
