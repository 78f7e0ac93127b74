// The cost of a frame of the world: 1000 meshes and an interface of 200 widgets. The allocation counter
// shows that a steady frame allocates nothing.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "../support/allocation_counter.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_collector.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "platform/render/input.h"
#include "platform/ui/ui_system.h"
#include "../ui/interface_fixture.h"


namespace nock {
namespace {

// A field of shapes in front of the camera, a tenth of them translucent, some trajectory dots and a string.
void buildScene() {
  GameObject& cam = GameObject::create("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 5, -12});
  cam.transform().setEulerAngles({15, 0, 0});
  cam.addComponent<Camera>().fieldOfView = 70.f;
  const Mesh* shapes[] = {&Meshes::box(), &Meshes::sphere(), &Meshes::cylinder(), &Meshes::cone(),
                          &Meshes::capsule(), &Meshes::disc(), &Meshes::ring(0.3f)};
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = GameObject::create("shape");
    o.transform().setPosition({static_cast<float>(i % 40) - 20.f, static_cast<float>((i / 40) % 5), static_cast<float>(i / 200) * 4.f});
    o.transform().setEulerAngles({0, static_cast<float>(i * 7 % 360), 0});
    o.transform().setLocalScale(glm::vec3(0.8f));
    const float a = i % 10 == 0 ? 0.5f : 1.f;
    o.addComponent<MeshRenderer>(*shapes[i % 7], glm::vec4(0.2f + 0.0007f * static_cast<float>(i), 0.5f, 0.3f, a));
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& d = GameObject::create("dot");
    d.transform().setPosition({static_cast<float>(i) * 0.5f, 2, -5});
    d.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Circle).sortingOrder = i;
  }
  LineRenderer& string = GameObject::create("BowString").addComponent<LineRenderer>();
  string.setPositionCount(3);
  string.setPosition(0, {-1, 3, -6});
  string.setPosition(1, {-1.3f, 2, -6});
  string.setPosition(2, {-1, 1, -6});
}

void BM_RenderedFrame(benchmark::State& state) {
  WindowOptions options;
  options.vsync = false;  // measure the work, not the display's refresh
  std::string error;
  std::unique_ptr<Window> window = Window::open(options, error);
  if (!window) {
    state.SkipWithError(("no window (run under xvfb-run -a): " + error).c_str());
    return;
  }
  {
    Engine engine;
    Input input(window.get());
    UiSystem ui(input, NOCK_UI_FONT_DIR);
    RenderSystem render(window.get());
    buildScene();
    bench::buildInterface();
    render.setUiDrawList(&ui.drawList());
    const auto frame = [&] {
      ui.beginFrame();
      ui.render();
      render.render();
    };
    for (int i = 0; i < 3; ++i) frame();  // warm: meshes uploaded, glyphs baked, buffers grown

    const long before = bench::allocations.load();
    for (auto _ : state) frame();
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = render.lastDrawCalls();
    state.counters["instances"] = static_cast<double>(render.lastFrame().instances().size());
  }
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond);

// The CPU side alone (what a headless run would pay if it drew): culling, sorting, instance data.
void BM_CollectFrame(benchmark::State& state) {
  Screen::setSize(1280, 720);
  Engine engine;
  buildScene();
  DrawCollector collector;
  collector.collect();
  const long before = bench::allocations.load();
  for (auto _ : state) {
    collector.collect();
    benchmark::DoNotOptimize(collector.instances().data());
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["instances"] = static_cast<double>(collector.instances().size());
}
BENCHMARK(BM_CollectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nock
