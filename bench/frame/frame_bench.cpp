// The headless frame of the story scene "1_Arcade" against a bare Bullet world of the same bodies and
// colliders, with nothing in flight and with an arrow in flight; what an arrow left standing in the target
// costs a frame against a bare Bullet static body; and the allocations of every frame of a whole level played
// by the autoplay, hits included, after its first second.
//
// The game and its baseline run interleaved, round after round, and the table shows the medians. Pin it to
// one core for steady figures: `taskset -c 2 build/release/bench/frame/frame_bench`.
#include "../support/allocation_counter.h"
#include "../support/profiler_control.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/HouseAds.h"
#include "app/autoplay.h"
#include "app/game_host.h"
#include "app/script.h"
#include "bare_world.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/ui_system.h"
#include "scenes/RangeArrow.h"
#include "scenes/RangeTarget.h"
#include "scenes/Scenes.h"
#include "shooting/Arrow.h"
#include "temp_dir.h"

namespace nock::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRounds = 9;

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The game as the headless runner builds it, its facilities in the runner's order, in a fresh data folder.
class Game {
 public:
  Game() {
    ServiceSettings settings;
    settings.dataDir = folder_.path();
    settings.headless = true;
    settings.adsEnabled = false;
    AppServices::configure(settings);
    AppServices::dataFolder().create();
    PlayerPrefs::open(AppServices::dataFolder().path());
    Screen::setSize(1280, 720);
    engine.addSystem(&input);
    engine.addSystem(&ui);
    physics.emplace(engine);
    audio.emplace(engine, true, std::filesystem::path(NOCK_BENCH_ASSETS) / "sounds");
    // The music tracks decode on threads of their own; the figures are of the steady frame, so they wait
    // for those decodes rather than share a pinned core with them.
    for (const AudioClipPtr& clip : audio->clips().clips()) clip->samples();
    ads.emplace(engine, false, HouseAds());
    render.emplace(nullptr);
    render->setUiDrawList(&ui.drawList());
    engine.addSystem(&*render);
    registerScenes(engine);
    engine.registerScene(engine.sceneCount(), "Empty", [] {});
    host.emplace(input, ui, *render, folder_.path().string());
  }
  ~Game() {
    engine.loadSceneNow("Empty");
    engine.removeSystem(&*render);
    PlayerPrefs::close();
  }

  // Story level `level`, its help panel skipped, settled for `seconds` of frames.
  void playLevel(int level, double seconds) {
    PlayerPrefs::setInt("Levels", level);
    PlayerPrefs::setInt("ArcadeSkipHelp", 1);
    engine.loadSceneNow("1_Arcade");
    frames(static_cast<int>(seconds * 60));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }

  // Runs a script of the headless runner; `each` is called around every frame with its start and end.
  void script(const std::string& text, const std::function<void(bool after)>& each) {
    ScriptRunner runner(engine, *host);
    addAutoplayCommands(runner, engine, *host);
    std::string error;
    if (!runner.load(text, error)) std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
    for (;;) {
      runner.beforeFrame();
      if (runner.finished()) break;
      each(false);
      engine.frame(kFrame);
      each(true);
    }
    if (runner.failed()) std::fprintf(stderr, "frame_bench: %s\n", runner.error().c_str());
  }

  // An arrow of the pool flying now: shot, and neither hit nor failed yet.
  bool arrowInFlight() const {
    for (const auto& o : engine.objects())
      if (const Arrow* a = o->getComponent<Arrow>(); a && o->activeInHierarchy() && a->thrown && !a->hitted && !a->failed)
        return true;
    return false;
  }

 private:
  test::TempDir folder_{"nock-frame-bench"};

 public:
  Engine engine;
  Input input{nullptr};
  UiSystem ui{input, std::string(NOCK_BENCH_ASSETS) + "/fonts"};
  std::optional<PhysicsSystem> physics;
  std::optional<AudioSystem> audio;
  std::optional<OfflineAdProvider> ads;
  std::optional<RenderSystem> render;
  std::optional<GameHost> host;
};

struct Row {
  const char* figure;
  double nock, bare;  // the medians of the rounds' medians
  const char* unit;
  double ratio;       // the median of the rounds' own ratios: a round the machine slowed moves it little
};

// Each round's figure of the game over the bare world's.
double medianRatio(const std::vector<double>& nock, const std::vector<double>& bare) {
  std::vector<double> r;
  for (size_t i = 0; i < nock.size() && i < bare.size(); ++i)
    if (bare[i] > 0) r.push_back(nock[i] / bare[i]);
  return median(r);
}

// The ratio of the medians, and the median of the rounds' own ratios ("by round").
void printRows(const std::vector<Row>& rows) {
  std::printf("\n%-44s %12s %12s %8s %9s\n", "figure (median)", "Nock", "bare", "ratio", "by round");
  for (const Row& r : rows)
    std::printf("%-44s %9.3f %-2s %9.3f %-2s %7.2fx %8.2fx\n", r.figure, r.nock, r.unit, r.bare, r.unit,
                r.bare > 0 ? r.nock / r.bare : 0.0, r.ratio);
}

// ---------------------------------------------------------------- the headless frame

// Nothing in flight: the level waits for the first shot. Per round the game's frames and the bare world's.
void idleFrame(std::vector<Row>& rows) {
  Game game;
  game.playLevel(1, 2.0);
  BareWorld bare;
  bare.copyScene(game.engine);
  size_t components = 0;
  for (const auto& o : game.engine.objects()) components += o->components().size();
  std::printf("1_Arcade: %zu objects, %zu components; the bare world: %zu bodies, %zu hinges, %zu triggers, %zu other colliders\n",
              game.engine.objects().size(), components, bare.bodies(), bare.hinges(), bare.triggers(),
              bare.fixed() - bare.triggers());
  constexpr int kFrames = 3000;
  std::vector<double> nock, base;
  long allocations = 0;
  for (int round = 0; round < kRounds; ++round) {
    const long before = bench::allocations.load();
    auto start = Clock::now();
    game.frames(kFrames);
    const double took = microseconds(Clock::now() - start) / kFrames;
    allocations += bench::allocations.load() - before;  // before the benchmark's own lists grow
    nock.push_back(took);
    start = Clock::now();
    for (int i = 0; i < kFrames; ++i) bare.frame(kFrame);
    base.push_back(microseconds(Clock::now() - start) / kFrames);
  }
  rows.push_back({"headless frame, nothing in flight", median(nock), median(base), "us", medianRatio(nock, base)});
  std::printf("allocations in %d idle frames: %ld\n", kRounds * kFrames, allocations);
}

// An arrow in flight: the autoplay shoots the level's arrows; only the frames of the flights themselves
// count (the frame of a hit runs the game's rules), their median a round. The bare world flies a body of the arrow head's size
// down the range, swept against the triggers: 300 of its frames run after each of the game's flights, each
// timed and their median taken in the same way (at 60 frames a second and 50 steps, one frame in six steps
// nothing, on both sides).
void flightFrame(std::vector<Row>& rows, ProfilerControl& profiler) {
  Game game;
  std::vector<double> nock, base, times, bareTimes;
  times.reserve(4096);
  bareTimes.reserve(4096);
  long allocations = 0, counted = 0;
  for (int round = 0; round < kRounds; ++round) {
    game.playLevel(1, 1.0);
    BareWorld bare;
    bare.copyScene(game.engine);
    bare.addFlight(kArrowHeadRadius, btVector3(0, 1.5f, 0), btVector3(40, 4, 0));
    Clock::time_point start;
    long before = 0;
    bool flying = false;
    times.clear();
    bareTimes.clear();
    game.script("aim 5\naim 7\naim 9\n", [&](bool after) {
      if (!after) {
        flying = game.arrowInFlight();
        if (flying) profiler.send("enable");
        before = bench::allocations.load();
        start = Clock::now();
        return;
      }
      const auto took = Clock::now() - start;
      if (flying) profiler.send("disable");
      const long allocated = bench::allocations.load() - before;
      if (!flying) return;
      if (game.arrowInFlight()) {
        times.push_back(microseconds(took));
        allocations += allocated;
        ++counted;
        return;
      }
      // The flight is over: the bare world's frames run now, close in time to the game's, in a run of
      // their own so that they keep their caches as a bare loop would.
      for (int i = 0; i < 300; ++i) {
        const auto bareStart = Clock::now();
        bare.frame(kFrame);
        bareTimes.push_back(microseconds(Clock::now() - bareStart));
      }
    });
    nock.push_back(median(times));
    base.push_back(median(bareTimes));
  }
  rows.push_back({"headless frame, arrow in flight", median(nock), median(base), "us", medianRatio(nock, base)});
  std::printf("allocations in %ld flight frames: %ld\n", counted, allocations);
}

// ---------------------------------------------------------------- standing arrows

// Arrows of the game's own template stuck in a target (kinematic, under the target's stand, unmoving),
// against as many static spheres in a bare Bullet world: the frame with them less the frame without, per
// arrow.
void standingArrows(std::vector<Row>& rows, ProfilerControl& profiler) {
  constexpr int kArrows = 1000, kFrames = 600;
  const auto nockFrame = [&](int arrows) {
    Engine engine;
    PhysicsSystem physics(engine);
    GameObject& stand = GameObject::create("TargetStand");
    stand.transform().setPosition({34.f, 0.f, 0.f});
    GameObject& face = GameObject::create("TargetFace");
    face.transform().setParent(&stand.transform(), false);
    face.transform().setLocalPosition({0.f, 1.5f, 0.f});
    GameObject& pool = buildArrowTemplate({0.f, 1.5f, 0.f});
    for (int i = 0; i < arrows; ++i) {
      GameObject& a = GameObject::instantiate(pool);
      a.transform().setParent(&face.transform(), false);
      a.transform().setLocalPosition({-0.1f, 0.01f * static_cast<float>(i % 50), 0.01f * static_cast<float>(i / 50)});
    }
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    if (arrows > 0) profiler.send("enable");
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) engine.frame(kFrame);
    const double us = microseconds(Clock::now() - start) / kFrames;
    if (arrows > 0) profiler.send("disable");
    return us;
  };
  const auto bareFrame = [](int spheres) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btSphereShape shape(kArrowHeadRadius);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < spheres; ++i) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&shape);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                       btVector3(33.9f, 1.5f + 0.01f * static_cast<float>(i % 50), 0.01f * static_cast<float>(i / 50))));
      world.addCollisionObject(o.get());
      objects.push_back(std::move(o));
    }
    double accumulator = 0;
    const auto frame = [&] {
      accumulator += kFrame;
      while (accumulator + 1e-6 >= 0.02) {
        accumulator -= 0.02;
        world.stepSimulation(0.02f, 0, 0.02f);
      }
    };
    for (int i = 0; i < 60; ++i) frame();
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) frame();
    const double us = microseconds(Clock::now() - start) / kFrames;
    for (auto& o : objects) world.removeCollisionObject(o.get());
    return us;
  };
  std::vector<double> nock, base;
  for (int round = 0; round < kRounds; ++round) {
    nock.push_back((nockFrame(kArrows) - nockFrame(0)) / kArrows);
    base.push_back((bareFrame(kArrows) - bareFrame(0)) / kArrows);
  }
  rows.push_back({"each standing arrow, per frame", median(nock), median(base), "us", medianRatio(nock, base)});
}

// ---------------------------------------------------------------- allocations over a level

// The allocations of every frame of a script of the headless runner.
struct Allocations {
  long frames = 0, allocating = 0, total = 0, worst = 0;
};
Allocations allocationsOf(Game& game, const std::string& script) {
  Allocations a;
  long before = 0;
  game.script(script, [&](bool after) {
    if (!after) {
      before = bench::allocations.load();
      return;
    }
    const long n = bench::allocations.load() - before;
    ++a.frames;
    a.total += n;
    if (n > 0) ++a.allocating;
    a.worst = std::max(a.worst, n);
  });
  return a;
}

// Level 1 played to its end by the autoplay, two tens winning it: the frames after the scene's first second
// that allocate.
void levelAllocations() {
  Game game;
  game.playLevel(1, 1.0);
  const Allocations a = allocationsOf(game, "aim 10\naim 10\nwait 3\n");
  std::printf("level 1 won with two hits: %ld frames after the first second, %ld of them allocate (%ld in all, at most %ld in one)\n",
              a.frames, a.allocating, a.total, a.worst);
}

// The other modes' scenes, each played by the autoplay after its first second: hits, a miss, the mode's
// own events (the clock, the lives, the turns), to the end where the mode has one.
void modeAllocations() {
  struct Mode {
    const char* scene;
    const char* skipHelp;  // the preference that skips its help panel, or null
    const char* shots;
  };
  const Mode modes[] = {
      {"My_Time_Mode", "TimeSkipHelp", "aim 10\naim 8\naim 0\naim 10\naim 9\nwait 3\n"},
      {"My_Distance_Mode", "DistanceSkipHelp", "aim 10\naim 10\naim 0\naim 9\naim 10\nwait 3\n"},
      {"1vs1 Mode", "ArcadeSkipHelp", "aim 10\naim 9\naim 0\naim 8\naim 10\naim 10\nwait 3\n"},
  };

  for (const Mode& m : modes) {
    Game game;
    if (m.skipHelp) PlayerPrefs::setInt(m.skipHelp, 1);
    game.engine.loadSceneNow(m.scene);
    game.frames(60);
    const Allocations a = allocationsOf(game, m.shots);
    std::printf("%s played by the autoplay: %ld frames after the first second, %ld of them allocate (%ld in all)\n",
                m.scene, a.frames, a.allocating, a.total);
  }
}

}  // namespace
}  // namespace nock::bench

// With a section's name (idle, flight, standing, level, modes) only that one runs, for a profiler. With
// `flight --perf-control CTL ACK` or `standing --perf-control CTL ACK` (the FIFOs of `perf record --delay=-1
// --control fifo:CTL,ACK`) the profiler samples only the frames that begin with an arrow in flight, or the
// timed frames with the standing arrows.
int main(int argc, char** argv) {
  using namespace nock::bench;
  const std::string only = argc > 1 ? argv[1] : "";
  ProfilerControl profiler;
  if (argc == 5 && std::string(argv[2]) == "--perf-control" && !profiler.open(argv[3], argv[4])) {
    std::fprintf(stderr, "frame_bench: cannot open the profiler's FIFOs\n");
    return 2;
  }
  const auto runs = [&](const char* name) { return only.empty() || only == name; };
  std::vector<Row> rows;
  if (runs("idle")) idleFrame(rows);
  if (runs("flight")) flightFrame(rows, profiler);
  if (runs("standing")) standingArrows(rows, profiler);
  if (runs("level")) levelAllocations();
  if (runs("modes")) modeAllocations();
  printRows(rows);
  return 0;
}
