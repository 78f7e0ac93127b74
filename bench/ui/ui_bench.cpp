// The CPU cost of the interface in one frame: laying out, hit testing and building the draw list of 200
// widgets (panels, outlined labels, buttons with captions, sliders, rounded and radial images), with one
// label changing its text every frame as the score does. The allocation counter shows that a steady frame
// allocates nothing.
#include <charconv>

#include <benchmark/benchmark.h>

#include "../support/allocation_counter.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "interface_fixture.h"
#include "platform/ui/ui_system.h"


namespace nock {
namespace {

void BM_InterfaceFrame(benchmark::State& state) {
  Screen::setSize(1920, 1080);
  Engine engine;
  Input input;
  UiSystem ui(input, NOCK_UI_FONT_DIR);
  Text* score = bench::buildInterface();
  char buf[32] = "Score ";
  int n = 0;
  const auto frame = [&] {
    const auto res = std::to_chars(buf + 6, buf + sizeof buf, n++ % 100);
    score->setText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
    input.injectPointerMove({static_cast<float>(n % 1920), 540.f});
    input.beginFrame();
    ui.beginFrame();
    ui.buildDrawList();
  };
  for (int i = 0; i < 200; ++i) frame();  // every glyph baked, every buffer at its size
  const long before = bench::allocations.load();
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
  state.counters["batches"] = static_cast<double>(ui.drawList().batches.size());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nock
