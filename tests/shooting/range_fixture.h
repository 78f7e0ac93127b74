#pragma once
// A small shooting range for the tests: the engine with input and physics, one target set-up, the bow, the
// aiming marks, the arrow template, the ground and the dead zones, a game controller, a camera rig, and a
// drill component standing in for a mode: it starts play from the start-up broadcast, places the first
// arrow, and places the next one after every hit or failure, as the modes do.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ads/AdsManager.h"
#include "ads/HouseAds.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "scenes/RangeAim.h"
#include "scenes/RangeArrow.h"
#include "scenes/RangeBounds.h"
#include "scenes/RangeBow.h"
#include "scenes/RangeSound.h"
#include "scenes/RangeTarget.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"
#include "temp_dir.h"

namespace nock::test {

inline constexpr double kFrame = 1.0 / 60.0;

// The trace as a test hears it: every event's kind, first field and whole line.
class TraceEvents {
 public:
  struct Event {
    std::string ev, primary, line;
  };
  explicit TraceEvents(Engine& engine) : engine_(engine) {
    id_ = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view line) {
      events.push_back({std::string(ev), std::string(primary), std::string(line)});
    });
  }
  ~TraceEvents() { engine_.trace().removeListener(id_); }
  TraceEvents(const TraceEvents&) = delete;
  TraceEvents& operator=(const TraceEvents&) = delete;

  int count(std::string_view ev, std::string_view primary = {}) const {
    int n = 0;
    for (const Event& e : events)
      if (e.ev == ev && (primary.empty() || e.primary == primary)) ++n;
    return n;
  }
  // The first fields of every event of a kind, in order.
  std::vector<std::string> values(std::string_view ev) const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (e.ev == ev) out.push_back(e.primary);
    return out;
  }
  void clear() { events.clear(); }

  std::vector<Event> events;

 private:
  Engine& engine_;
  int id_ = 0;
};

// Stands in for a mode controller: the shooting pieces need someone to start play and to place arrows.
class RangeDrill : public Behaviour<RangeDrill> {
 public:
  Shooter* shooter = nullptr;
  glm::vec3 spawn{30.f, 1.5f, 0.f};
  std::vector<glm::vec3> spawns;  // when given, each arrow goes to the next of these in turn
  float linger = 1.f;
  bool startAtOnce = true;    // answer the start-up broadcast by starting play
  bool nextAfterFate = true;  // place the next arrow after every hit or failure
  int hits = 0, fails = 0, throws = 0;
  std::vector<int> scores;

  void ShowPanelStart() {
    if (startAtOnce && GameController::data) GameController::data->StartPlay();
  }
  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable().add("ShowPanelStart", &RangeDrill::ShowPanelStart);
    return t;
  }

 protected:
  void onEnable() override {
    Arrow::OnThrow.subscribe(this, &RangeDrill::Thrown);
    Arrow::OnHit.subscribe(this, &RangeDrill::Hit);
    Arrow::OnFail.subscribe(this, &RangeDrill::Fail);
  }
  void onDisable() override {
    Arrow::OnThrow.unsubscribe(this, &RangeDrill::Thrown);
    Arrow::OnHit.unsubscribe(this, &RangeDrill::Hit);
    Arrow::OnFail.unsubscribe(this, &RangeDrill::Fail);
  }
  void start() override { placeNext(); }

 private:
  void Thrown() { ++throws; }
  void Hit(int score, float) {
    ++hits;
    scores.push_back(score);
    if (nextAfterFate) placeNext();
  }
  void Fail() {
    ++fails;
    if (nextAfterFate) placeNext();
  }
  void placeNext() {
    if (!shooter) return;
    const glm::vec3 at = spawns.empty() ? spawn : spawns[placed_ % spawns.size()];
    ++placed_;
    shooter->SpawnArrow(at, linger);
  }
  size_t placed_ = 0;
};

struct RangeScene;

struct RangeOptions {
  float targetX = 0.f;
  float faceRadius = 1.f;
  float centreHeight = 1.7f;
  glm::vec3 bowPosition{34.f, 1.5f, 0.f};
  glm::vec3 spawn{30.f, 1.5f, 0.f};
  std::vector<glm::vec3> spawns;
  float linger = 1.f;
  bool startAtOnce = true;
  bool nextAfterFate = true;
  bool rig = true;    // the camera rig, which the view switch needs
  bool sound = true;  // the sound controller with the game's clips
  bool ads = false;   // the advertising component on the offline provider
  // More of the scene, built with the rest (interface panels and the like).
  std::function<void(RangeScene&)> extra;
};

struct RangeScene {
  GameController* game = nullptr;
  RangeDrill* drill = nullptr;
  Shooter* shooter = nullptr;
  AdaptiveCamera* rig = nullptr;
  Camera* camera = nullptr;
  RangeTarget target;
  RangeBow bow;
  RangeAim aim;
  GameObject* arrowTemplate = nullptr;
};

// The objects, built as a scene is: inside one batch, so they wake up together and in this order.
inline RangeScene buildRange(const RangeOptions& o) {
  RangeScene s;
  if (o.sound) buildSoundController();
  if (o.ads) {
    auto& ads = GameObject::create("AdsManager").addComponent<AdsManager>();
    ads.AndroidAppID = "test-app";
    ads.AndroidInterstitialID = "test-interstitial";
    ads.AndroidVideoID = "test-rewarded";
  }
  GameObject& game = GameObject::create("GameController");
  s.drill = &game.addComponent<RangeDrill>();
  s.drill->spawn = o.spawn;
  s.drill->spawns = o.spawns;
  s.drill->linger = o.linger;
  s.drill->startAtOnce = o.startAtOnce;
  s.drill->nextAfterFate = o.nextAfterFate;
  s.game = &game.addComponent<GameController>();

  s.shooter = &GameObject::create("Shooter").addComponent<Shooter>();
  s.game->shooter = s.shooter;
  s.drill->shooter = s.shooter;

  TargetVisualOptions look;
  look.name = "Target1";
  look.faceRadius = o.faceRadius;
  look.centreHeight = o.centreHeight;
  s.target = buildRangeTarget(look, {o.targetX, 0.f, 0.f});
  buildGroundTrigger();
  buildDeadZones();

  s.bow = buildRangeBow();
  s.bow.root->transform().setPosition(o.bowPosition);
  s.bow.root->transform().setEulerAngles({0.f, -180.f, 0.f});
  s.shooter->Bow = s.bow.root;
  s.shooter->BowString = s.bow.string;
  s.shooter->BowStringStart = s.bow.stringStart;
  s.shooter->BowStringEnd = s.bow.stringEnd;
  s.aim = buildRangeAim(*s.bow.root);
  s.shooter->TPV_CrossHair = s.aim.tpvCrossHair;
  s.shooter->FPV_CrossHair = s.aim.fpvCrossHair;
  s.shooter->ExtendedCrosshairPrefab = s.aim.dotTemplate;
  s.arrowTemplate = &buildArrowTemplate(o.bowPosition);
  s.shooter->ArrowPrefab = s.arrowTemplate;

  // The side view of the story scene: an orthographic camera looking along +z at the range.
  GameObject& cam = GameObject::create("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({17.f, 6.f, -20.f});
  s.camera = &cam.addComponent<Camera>();
  s.camera->orthographicSize = 14.f;
  s.camera->nearClipPlane = 0.1f;
  s.camera->farClipPlane = 1500.f;
  if (o.rig) {
    GameObject& pivot = GameObject::create("CameraPivot");
    pivot.transform().setPosition({-13.f, 1.5f, 0.f});
    s.rig = &cam.addComponent<AdaptiveCamera>();
    s.rig->pivot = &pivot.transform();
    s.rig->shooter = s.shooter;
  }
  if (o.extra) o.extra(s);
  return s;
}

// The engine with the facilities the shooting needs, each test in a data folder of its own.
class Range {
 public:
  Range() {
    Screen::setSize(1280, 720);
    engine.addSystem(&input);
    ServiceSettings settings;
    settings.dataDir = folder_.path();
    settings.headless = true;
    AppServices::configure(settings);
    PlayerPrefs::deleteAll();
    // An empty scene to leave to: unloading runs every component's disabling step, so the drill's
    // subscriptions to the class-wide arrow events end with the test.
    // Build index 0 stays free for a test's menu.
    engine.registerScene(kEmptyIndex, "Empty", [] {});
  }
  ~Range() {
    engine.loadSceneNow("Empty");
    PlayerPrefs::deleteAll();
  }
  Range(const Range&) = delete;
  Range& operator=(const Range&) = delete;

  static constexpr int kEmptyIndex = 9;
  static constexpr int kRangeIndex = 10;

  // The range inside a registered scene, so that Restart and the R key find it again.
  RangeScene load(const RangeOptions& o = {}) {
    engine.registerScene(kRangeIndex, "Range", [this, o] {
      GameObject::create("IO").addComponent<IO>();
      last_ = buildRange(o);
    });
    engine.loadSceneNow("Range");
    return last_;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Frames until the predicate holds, at most `limit`; whether it held.
  template <class F>
  bool framesUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.frame(kFrame);
    }
    return done();
  }

  static glm::vec2 pixels(glm::vec2 viewport) { return viewport * Screen::size(); }
  void press(glm::vec2 viewport) {
    input.injectPointerMove(pixels(viewport));
    input.injectPointerDown(pixels(viewport));
  }
  void move(glm::vec2 viewport) { input.injectPointerMove(pixels(viewport)); }
  void release(glm::vec2 viewport) { input.injectPointerUp(pixels(viewport)); }

  Engine engine;
  Input input{nullptr};
  PhysicsSystem physics{engine};
  // Headless: effects are timed, not heard, and each one is traced.
  AudioSystem audio{engine, true, NOCK_TEST_SOUND_DIR};
  OfflineAdProvider ads{engine, true, HouseAds()};

 private:
  TempDir folder_;  // the data folder: the data file goes here
  RangeScene last_;
};

}  // namespace nock::test
