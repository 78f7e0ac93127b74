/*
 * Runs a component's life callbacks and passes its named calls and routines on to the current
 * engine. A change of the enabled flag goes through refreshEnabled, which compares the wanted
 * state with live_ and fires awake, onEnable or onDisable. setLive and runStart keep the engine's
 * count of live unstarted components right.
 */
#include "engine/component.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace nock {

Component::~Component() { life_->alive = false; }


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
  // Awake needs only an active object, so a disabled component gets it too. The flag is set first
  // so that a setEnabled inside awake doesn't run it again.
  if (owner_->activeInHierarchy_ && !awoken_) {
    awoken_ = true;
    awake();
    if (destroyed_) return;
  }
  const bool should = owner_->activeInHierarchy_ && enabled_ && awoken_;
  if (should && !live_) {
    setLive(true);
    onEnable();
  } else if (!should && live_) {
    setLive(false);
    // Routines and delayed calls belong to the running component and stop with it.
    Engine::current().cancelCalls(*this);
    Engine::current().stopRoutines(*this);
    onDisable();
  }
}

void Component::runStart() {
  // Counted out before started_ is set: if start disables the component, setLive then leaves the
  // count alone.
  if (live_) --Engine::current().liveUnstarted_;
  started_ = true;
  start();
}

void Component::setLive(bool on) {
  if (live_ == on) return;
  live_ = on;
  Engine& engine = Engine::current();
  if (!started_) engine.liveUnstarted_ += on ? 1 : -1;
  // Switching off needs no new lists, since the engine skips entries that aren't live.
  if (on) engine.callListsStale_ = true;
}

void Component::update() { noteIdle(kIdleUpdate); }
void Component::lateUpdate() { noteIdle(kIdleLateUpdate); }
void Component::fixedUpdate() { noteIdle(kIdleFixedUpdate); }

// An override that calls the base version is marked idle too, and is left out when the lists are
// next made.
void Component::noteIdle(Idle callback) {
  idle_ |= callback;
  Engine::current().idleNoted_ = true;
}

}  // namespace nock
