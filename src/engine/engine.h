#pragma once
// The engine runtime: owns the scene objects, runs the frame in the fixed order, keeps time, delayed calls,
// routines, scenes, the trace and the random source.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/random.h"
#include "engine/routine.h"
#include "engine/system.h"
#include "engine/trace.h"
#include "engine/weak.h"

namespace nock {

class GameObject;
class Component;

class Engine {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr double kMaxFrameSeconds = 0.1;  // a stall does not tunnel arrows or skip delays

  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  Trace& trace() { return trace_; }
  Random& random() { return random_; }

  void addSystem(System* s) { systems_.push_back(s); }
  void removeSystem(System* s);

  // Runs one frame of the given real seconds.
  void frame(double realSeconds);

  // ---- time
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale);
  double time() const { return gameTime_; }          // scaled game time
  double unscaledTime() const { return realTime_; }  // real seconds since start
  int64_t frameCount() const { return frameCount_; }
  // How far the frame's scaled time has run into the next fixed step, 0..1 (0 at time scale 0).
  float fixedStepFraction() const;

  // ---- scenes: builders by name, their build index the order of registration
  using SceneBuilder = std::function<void()>;
  void registerScene(std::string name, SceneBuilder builder);
  // At a chosen build index; indices below it that nothing claims stay empty.
  void registerScene(int buildIndex, std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  int sceneIndex(std::string_view name) const;  // -1 when unknown
  // The scene at a build index; empty when nothing claims it.
  std::string sceneName(int buildIndex) const;
  // The scene with the lowest build index.
  std::string firstSceneName() const;
  // Takes effect at the end of the frame; the last request of a frame wins.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  // Loads at once (start-up and tests): destroys the current scene's objects and builds the new one.
  bool loadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }

  // ---- application
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  void onQuit(std::function<void()> fn) { quitHandlers_.push_back(std::move(fn)); }
  void runQuitHandlers();

  // ---- for the objects and components
  GameObject* findObject(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  void scheduleCall(Component& c, std::string_view method, float seconds);
  void cancelCalls(const Component& c);
  bool hasCall(const Component& c, std::string_view method) const;
  void startRoutine(Component& c, Routine r);
  void stopRoutines(const Component& c);
  size_t pendingCalls() const { return calls_.size(); }
  // Waiting on behalf of the routine being resumed.
  void setRoutineWait(Routine::Handle h, double seconds);
  void setRoutineNextFrame(Routine::Handle h);
  // While a batch is being built (a scene, a copy), new objects wait to wake up until it is done; then
  // their components wake in creation order.
  bool building() const { return building_ > 0; }
  void beginBatch() { ++building_; }
  void endBatch();

 private:
  friend class GameObject;
  friend class Component;
  GameObject& adopt(std::unique_ptr<GameObject> obj);
  void registerComponent(Component* c);
  void fixedStep();
  // Runs `callback` on each live component from position `from` to `count` of the creation order, each
  // one's start first if it has not run.
  template <class Callback>
  void runStartingFirst(size_t from, size_t count, Callback callback);
  // The same (or, without Starting, only on started ones) through the call list of this callback while it
  // holds every live component that does something in it.
  template <bool Starting, class Callback>
  void runPhase(const std::vector<Component*>& list, size_t count, Callback callback);
  size_t positionAfter(const Component* c, size_t count) const;  // in the creation order
  void refreshCallLists();
  void runDueCalls();
  void runDueRoutines();
  void endOfFrame();
  void destroyPending();
  void unloadScene();
  bool buildScene(int index);

  Trace trace_;
  Random random_;
  std::vector<System*> systems_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; destroyed ones leave at the end of the frame
  // Of the live ones, those whose update, lateUpdate or fixedUpdate does something (or is not yet known
  // not to), in creation order. Made again at the start of a frame after components were switched on.
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
  uint64_t componentSerial_ = 0;
  int liveUnstarted_ = 0;        // live components whose start has not run
  bool callListsStale_ = false;  // a component was switched on: the lists may miss it
  bool idleNoted_ = false;       // a component was found to leave a callback as it is

  struct Call {
    Component* target;
    std::weak_ptr<Lifetime> life;
    std::string_view method;  // one of callNames_
    double due;
    uint64_t order;
  };
  std::vector<Call> calls_;
  std::vector<Call> dueCalls_;           // the calls running in this frame
  std::unordered_set<uint64_t> cancelled_;  // of those, the ones cancelled meanwhile
  // Every name a delayed call was made by, kept for the engine's life: a call made again allocates nothing.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_set<std::string, NameHash, std::equal_to<>> callNames_;
  uint64_t callOrder_ = 0;
  struct RoutineEntry {
    Component* owner;
    std::weak_ptr<Lifetime> life;
    Routine::Handle handle;
  };
  std::vector<RoutineEntry> routines_;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> scenes_;
  std::string activeScene_;
  int pendingScene_ = -1;
  bool pendingSceneRequested_ = false;

  float timeScale_ = 1.f;
  float deltaTime_ = 0.f;
  double gameTime_ = 0;
  double realTime_ = 0;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  int building_ = 0;
  std::vector<GameObject*> batch_;
  bool destroysPending_ = false;  // an object was marked for destruction since the last sweep
  bool quit_ = false;
  std::vector<std::function<void()>> quitHandlers_;
};

// Time as game code reads it.
struct Time {
  static float deltaTime() { return Engine::current().deltaTime(); }
  static float timeScale() { return Engine::current().timeScale(); }
  static void setTimeScale(float s) { Engine::current().setTimeScale(s); }
  static double time() { return Engine::current().time(); }
  static double unscaledTime() { return Engine::current().unscaledTime(); }
};

// Scene loading as game code reaches it.
struct SceneManager {
  static void LoadScene(std::string_view name) { Engine::current().loadScene(name); }
  static void LoadScene(int buildIndex) { Engine::current().loadScene(buildIndex); }
  static const std::string& activeSceneName() { return Engine::current().activeSceneName(); }
};

inline Random& random() { return Engine::current().random(); }

}  // namespace nock
