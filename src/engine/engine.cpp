#include "engine/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/background_writer.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace nock {

namespace {
Engine* gCurrent = nullptr;
constexpr double kTimeEpsilon = 1e-6;  // frame times summed in binary fractions must not arrive a frame late
}  // namespace

Engine::Engine(uint64_t seed) : random_(seed) { gCurrent = this; }

Engine::~Engine() {
  // Everything goes as at a scene change, survivors too: components are disabled (unsubscribing from what
  // they listen to) and destroyed before the objects are freed.
  gCurrent = this;
  for (auto& o : objects_)
    if (!o->parentObject()) o->destroy();
  destroyPending();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  objects_.clear();
  gCurrent = nullptr;
}

Engine& Engine::current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

void Engine::removeSystem(System* s) { std::erase(systems_, s); }

void Engine::setTimeScale(float scale) {
  if (scale < 0) scale = 0;
  if (scale == timeScale_) return;
  timeScale_ = scale;
  TraceEvent(trace_, "timescale").field("value", scale);
}

GameObject& Engine::adopt(std::unique_ptr<GameObject> obj) {
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  if (building_ > 0 && !ref.template_) batch_.push_back(&ref);
  return ref;
}

void Engine::endBatch() {
  if (--building_ > 0) return;
  std::vector<GameObject*> made;
  made.swap(batch_);
  for (GameObject* o : made)
    if (!o->template_) o->live_ = true;
  for (GameObject* o : made) {
    if (o->template_) continue;  // put under a template while the batch was built
    for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->refreshEnabled();
  }
}

GameObject* Engine::findObject(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

// ---------------------------------------------------------------- frame

void Engine::registerComponent(Component* c) {
  c->serial_ = ++componentSerial_;
  components_.push_back(c);
}

void Engine::refreshCallLists() {
  if (!callListsStale_ && !idleNoted_) return;
  callListsStale_ = idleNoted_ = false;
  updaters_.clear();
  lateUpdaters_.clear();
  fixedUpdaters_.clear();
  for (Component* c : components_) {
    if (!c->live_) continue;
    if (!(c->idle_ & Component::kIdleUpdate)) updaters_.push_back(c);
    if (!(c->idle_ & Component::kIdleLateUpdate)) lateUpdaters_.push_back(c);
    if (!(c->idle_ & Component::kIdleFixedUpdate)) fixedUpdaters_.push_back(c);
  }
}

size_t Engine::positionAfter(const Component* c, size_t count) const {
  const auto at = std::lower_bound(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(count),
                                   c->serial_, [](const Component* x, uint64_t s) { return x->serial_ < s; });
  return static_cast<size_t>(at - components_.begin()) + 1;
}

template <bool Starting, class Callback>
void Engine::runPhase(const std::vector<Component*>& list, size_t count, Callback callback) {
  // The list is good while every live component is on it and has started; a callback may change that.
  const auto good = [this] { return liveUnstarted_ == 0 && !callListsStale_; };
  size_t k = 0;
  for (; k < list.size() && good(); ++k) {
    Component* c = list[k];
    if (c->live_) callback(*c);
  }
  if (good()) return;
  // From here on every component is visited in creation order, so that one switched on or waiting to
  // start takes its turn in its place.
  const size_t from = k > 0 ? positionAfter(list[k - 1], count) : 0;
  if constexpr (Starting) {
    runStartingFirst(from, count, callback);
  } else {
    for (size_t i = from; i < count; ++i)
      if (Component* c = components_[i]; c->live_ && c->started_) callback(*c);
  }
}

template <class Callback>
void Engine::runStartingFirst(size_t from, size_t count, Callback callback) {
  for (size_t i = from; i < count; ++i) {
    Component* c = components_[i];
    if (!c->live_) continue;
    if (!c->started_) {
      c->runStart();
      if (!c->live_) continue;
    }
    callback(*c);
  }
}

void Engine::frame(double realSeconds) {
  const double dt = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
  ++frameCount_;
  realTime_ += realSeconds;
  trace_.setClock(frameCount_, realTime_);

  refreshCallLists();
  for (System* s : systems_) s->beginFrame();

  // Fixed steps: whole steps of scaled time; none at time scale 0.
  fixedAccumulator_ += dt * timeScale_;
  while (timeScale_ > 0 && fixedAccumulator_ + kTimeEpsilon >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    fixedStep();
  }
  if (timeScale_ == 0) fixedAccumulator_ = 0;

  deltaTime_ = static_cast<float>(dt * timeScale_);
  gameTime_ += dt * timeScale_;

  // Components that join during this frame's callbacks wait for the next frame.
  const size_t n = components_.size();
  runPhase<true>(updaters_, n, [](Component& c) { c.update(); });

  runDueCalls();
  runDueRoutines();

  runPhase<false>(lateUpdaters_, n, [](Component& c) { c.lateUpdate(); });

  for (System* s : systems_) s->render();
  endOfFrame();
  for (System* s : systems_) s->endFrame();
}

float Engine::fixedStepFraction() const {
  return static_cast<float>(std::clamp(fixedAccumulator_ / kFixedDeltaTime, 0.0, 1.0));
}

void Engine::fixedStep() {
  inFixedStep_ = true;
  runPhase<true>(fixedUpdaters_, components_.size(), [](Component& c) { c.fixedUpdate(); });
  for (System* s : systems_) s->physicsStep(kFixedDeltaTime);
  inFixedStep_ = false;
}

// ---------------------------------------------------------------- delayed calls

void Engine::scheduleCall(Component& c, std::string_view method, float seconds) {
  auto name = callNames_.find(method);
  if (name == callNames_.end()) name = callNames_.emplace(method).first;
  calls_.push_back({&c, c.lifetime(), *name, gameTime_ + std::max(0.f, seconds), callOrder_++});
}

void Engine::cancelCalls(const Component& c) {
  std::erase_if(calls_, [&](const Call& call) { return call.target == &c; });
  // Also those already taken out to run in this frame.
  for (const Call& call : dueCalls_)
    if (call.target == &c) cancelled_.insert(call.order);
}

bool Engine::hasCall(const Component& c, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& call) { return call.target == &c && call.method == method; });
}

void Engine::runDueCalls() {
  // Calls scheduled by the calls that run now wait for a later frame.
  const uint64_t horizon = callOrder_;
  auto due = [&](const Call& c) { return c.order < horizon && c.due <= gameTime_ + kTimeEpsilon; };
  if (std::none_of(calls_.begin(), calls_.end(), due)) return;
  dueCalls_.clear();
  for (const Call& c : calls_)
    if (due(c)) dueCalls_.push_back(c);
  std::erase_if(calls_, due);
  std::sort(dueCalls_.begin(), dueCalls_.end(),
            [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (size_t i = 0; i < dueCalls_.size(); ++i) {
    Call& call = dueCalls_[i];
    // A call cancelled by one that ran before it in this frame is gone from the pending list.
    if (call.life.expired() || !call.target || !call.target->live_ || cancelled_.count(call.order)) continue;
    call.target->call(call.method);
  }
  cancelled_.clear();
}

// ---------------------------------------------------------------- routines

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept { Engine::current().setRoutineWait(h, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const noexcept { Engine::current().setRoutineNextFrame(h); }

void Engine::setRoutineWait(Routine::Handle h, double seconds) {
  h.promise().resumeAt = gameTime_ + seconds;
  h.promise().resumeFrame = frameCount_ + 1;
}

void Engine::setRoutineNextFrame(Routine::Handle h) {
  h.promise().resumeAt = -1;
  h.promise().resumeFrame = frameCount_ + 1;
}

void Engine::startRoutine(Component& c, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return;
  h.resume();  // runs at once up to its first wait
  if (h.done()) {
    h.destroy();
    return;
  }
  routines_.push_back({&c, c.lifetime(), h});
}

void Engine::stopRoutines(const Component& c) {
  for (auto& r : routines_) {
    if (r.owner == &c && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

void Engine::runDueRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine::Handle h = routines_[i].handle;
    if (!h) continue;
    if (routines_[i].life.expired()) {
      h.destroy();
      routines_[i].handle = {};
      continue;
    }
    const auto& p = h.promise();
    if (frameCount_ < p.resumeFrame || gameTime_ + kTimeEpsilon < p.resumeAt) continue;
    h.resume();
    // The routine may have been stopped from inside; only a live, finished one is ours to destroy.
    if (routines_[i].handle == h && h.done()) {
      h.destroy();
      routines_[i].handle = {};
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---------------------------------------------------------------- destroying and scenes

namespace {
void collectPostOrder(GameObject& o, std::vector<GameObject*>& out) {
  for (int i = 0; i < o.childCount(); ++i) collectPostOrder(o.child(i), out);
  out.push_back(&o);
}
}  // namespace

void Engine::destroyPending() {
  if (!destroysPending_) return;  // most frames destroy nothing: no need to look through every object
  destroysPending_ = false;
  std::vector<GameObject*> doomed;
  for (auto& o : objects_)
    if (o->destroyPending_ && !(o->parentObject() && o->parentObject()->destroyPending_)) collectPostOrder(*o, doomed);
  if (doomed.empty()) return;
  // First every component is disabled, then destroyed, as a scene object's removal goes.
  for (GameObject* o : doomed)
    for (auto& c : o->components_)
      if (c->live_) {
        c->setLive(false);
        cancelCalls(*c);
        stopRoutines(*c);
        c->onDisable();
      }
  for (GameObject* o : doomed)
    for (auto& c : o->components_) {
      cancelCalls(*c);
      stopRoutines(*c);
      if (c->awoken_ && !c->destroyed_) c->onDestroy();
      c->destroyed_ = true;
      c->life_->alive = false;
    }
  for (GameObject* o : doomed) {
    if (Transform* p = o->transform_->parent()) std::erase(p->children_, o->transform_.get());
    o->transform_->parent_ = nullptr;
    o->transform_->children_.clear();
  }
  // One sweep takes the destroyed components out of the frame's list before their objects are freed.
  const auto destroyed = [](const Component* c) { return c->destroyed_; };
  std::erase_if(components_, destroyed);
  std::erase_if(updaters_, destroyed);
  std::erase_if(lateUpdaters_, destroyed);
  std::erase_if(fixedUpdaters_, destroyed);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
}

void Engine::endOfFrame() {
  destroyPending();
  BackgroundWriter::reportFailures();
  if (pendingSceneRequested_) {
    pendingSceneRequested_ = false;
    buildScene(pendingScene_);
  }
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
}

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) return;
  if (static_cast<size_t>(buildIndex) >= scenes_.size()) scenes_.resize(static_cast<size_t>(buildIndex) + 1);
  scenes_[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

int Engine::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].builder && scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string Engine::sceneName(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCount() || !scenes_[static_cast<size_t>(buildIndex)].builder) return {};
  return scenes_[static_cast<size_t>(buildIndex)].name;
}

std::string Engine::firstSceneName() const {
  for (const SceneEntry& s : scenes_)
    if (s.builder) return s.name;
  return {};
}

void Engine::loadScene(std::string_view name) {
  const int index = sceneIndex(name);
  if (index < 0) {
    logLine("Scene \"" + std::string(name) + "\" can't be loaded: the build has no scene of that name");
    return;
  }
  pendingScene_ = index;
  pendingSceneRequested_ = true;
}

void Engine::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount() || !scenes_[static_cast<size_t>(buildIndex)].builder) {
    logLine("Scene with build index " + std::to_string(buildIndex) + " can't be loaded: the build has no such scene");
    return;
  }
  pendingScene_ = buildIndex;
  pendingSceneRequested_ = true;
}

bool Engine::loadSceneNow(std::string_view name) {
  const int index = sceneIndex(name);
  if (index < 0) {
    logLine("Scene \"" + std::string(name) + "\" can't be loaded: the build has no scene of that name");
    return false;
  }
  return buildScene(index);
}

void Engine::unloadScene() {
  // What the old scene saved is on the disk before the next one is built.
  BackgroundWriter::flushIfStarted();
  for (auto& o : objects_)
    if (!o->parentObject() && !o->survives_) o->destroy();
  destroyPending();
}

bool Engine::buildScene(int index) {
  unloadScene();
  // Delayed calls of the old scene's objects died with them; the clock carries on.
  activeScene_ = scenes_[static_cast<size_t>(index)].name;
  TraceEvent(trace_, "scene").field("name", activeScene_);
  beginBatch();
  scenes_[static_cast<size_t>(index)].builder();
  endBatch();
  // Every operation a delayed call can reach is named up front, so a scene's first call of a name allocates
  // nothing in play; the pending lists get room for a busy scene too.
  constexpr size_t kReservedCalls = 64;
  for (const auto& o : objects_)
    for (const auto& c : o->components())
      c->methods().forEachName([this](std::string_view name) {
        if (callNames_.find(name) == callNames_.end()) callNames_.emplace(name);
      });
  calls_.reserve(kReservedCalls);
  routines_.reserve(kReservedCalls);
  RoutineFrames::warm();
  dueCalls_.reserve(kReservedCalls);
  cancelled_.reserve(kReservedCalls);
  return true;
}

void Engine::runQuitHandlers() {
  for (auto& fn : quitHandlers_) fn();
  TraceEvent(trace_, "quit");
}

}  // namespace nock
