// The shooting's frames on the small test range: a frame of the draw (the trajectory preview and the bow
// pose every frame), a frame of an arrow's flight, and a thousand aimed shots through the autoplay. The
// counters show the allocations of a steady frame, and that over a thousand shots the arrow pool stays as
// small as the lingering arrows need and the resident memory does not grow.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "app/autoplay.h"
#include "app/game_host.h"
#include "app/script.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "../support/allocation_counter.h"
#include "range_fixture.h"

namespace nock::test {
namespace {

long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// The range in the third-person view, play on, an arrow on the bow.
RangeScene thirdPersonRange(Range& range, bool extendedAim) {
  RangeScene s = range.load();
  range.frames(2);
  s.game->SwitchViewMode();
  s.shooter->isAimExtended = extendedAim;
  return s;
}

void BM_DrawFrame(benchmark::State& state) {
  Range range;
  RangeScene s = thirdPersonRange(range, state.range(0) != 0);
  range.press({0.3f, 0.7f});
  range.frames(1);
  range.move({0.55f, 0.5f});
  range.frames(30);
  const long before = bench::allocations.load();
  for (auto _ : state) range.engine.frame(kFrame);
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
  if (!s.shooter->isPressed) state.SkipWithError("the draw ended");
}
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1)->ArgName("extended");

void BM_FlightFrame(benchmark::State& state) {
  Range range;
  RangeOptions o;
  o.nextAfterFate = false;
  RangeScene s = range.load(o);
  range.frames(2);
  s.game->SwitchViewMode();
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A high shot down the range, so that the flight lasts; a fresh arrow when the last one has landed.
    if (s.shooter->isArrowShooted && (s.drill->hits + s.drill->fails) > 0) s.shooter->SpawnArrow({30.f, 1.5f, 0.f}, 1.f);
    if (!s.shooter->isArrowShooted) {
      range.press({0.3f, 0.7f});
      range.frames(1);
      range.move({0.6f, 0.3f});
      range.frames(3);
      range.release({0.6f, 0.3f});
      range.frames(1);
    }
    state.ResumeTiming();
    const long before = bench::allocations.load();
    const int fates = s.drill->hits + s.drill->fails;
    range.engine.frame(kFrame);
    // Only the frames of the flight itself count: the frame of a hit or failure runs the game's rules.
    if (s.drill->hits + s.drill->fails == fates) {
      allocations += bench::allocations.load() - before;
      ++frames;
    }
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(frames, 1l));
}
BENCHMARK(BM_FlightFrame);

void BM_ThousandShots(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto range = std::make_unique<Range>();
    UiSystem ui(range->input, "/usr/share/fonts/truetype/dejavu");
    range->engine.addSystem(&ui);
    RenderSystem render(nullptr);
    range->engine.addSystem(&render);
    RangeScene s = thirdPersonRange(*range, false);
    GameHost host(range->input, ui, render, ".");
    auto shoot = [&](int shots) {
      ScriptRunner runner(range->engine, host);
      addAutoplayCommands(runner, range->engine, host);
      std::string script, error;
      for (int i = 0; i < shots; ++i) script += "aim " + std::to_string(1 + i % 10) + "\n";
      runner.load(script, error);
      while (!runner.finished()) {
        runner.beforeFrame();
        if (!runner.finished()) range->engine.frame(kFrame);
      }
      return runner.error();
    };
    // A hundred shots to settle the pool and the allocator, then the measured thousand.
    std::string error = shoot(100);
    const long memory = residentBytes();
    const size_t pool = s.shooter->Arrows.size();
    state.ResumeTiming();
    if (error.empty()) error = shoot(1000);
    state.PauseTiming();
    if (!error.empty()) state.SkipWithError(error.c_str());
    state.counters["pool_arrows"] = static_cast<double>(s.shooter->Arrows.size());
    state.counters["pool_growth"] = static_cast<double>(s.shooter->Arrows.size() - pool);
    state.counters["resident_growth_kib"] = static_cast<double>(residentBytes() - memory) / 1024.0;
    range->engine.loadSceneNow("Empty");
    range->engine.removeSystem(&render);
    range->engine.removeSystem(&ui);
    range.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandShots)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace nock::test
