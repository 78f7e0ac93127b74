// The CPU cost of the interface in one frame: laying out, hit testing and building the draw list of 200
// widgets (panels, outlined labels, buttons with captions, sliders, rounded and radial images), with one
// label changing its text every frame as the score does. The allocation counter shows that a steady frame
// allocates nothing.
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace nock {
namespace {

GameObject& place(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size) {
  GameObject& o = GameObject::createUi(name);
  o.transform().setParent(&parent.transform(), false);
  o.rectTransform()->place({0, 0}, {0, 0}, {0.5f, 0.5f}, pos, size);
  return o;
}

Text& label(GameObject& parent, const char* text, float size, bool outline) {
  GameObject& o = GameObject::createUi("label");
  o.transform().setParent(&parent.transform(), false);
  o.rectTransform()->place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Text& t = o.addComponent<Text>();
  t.fontSize = size;
  t.alignment = TextAnchor::MiddleCenter;
  if (outline) t.outlineWidth = 2;
  t.setText(text);
  return t;
}

// 200 widgets in 50 groups of four: a rounded panel with an outlined label, a button with its caption, a
// slider (track, fill, handle) and a radial timer.
Text* buildInterface() {
  GameObject& canvas = GameObject::createUi("Canvas");
  canvas.addComponent<Canvas>();
  Text* score = nullptr;
  for (int i = 0; i < 50; ++i) {
    const glm::vec2 at(60.f + static_cast<float>(i % 10) * 180.f, 100.f + static_cast<float>(i / 10) * 200.f);
    GameObject& panel = place("panel", canvas, at, {160, 60});
    Image& p = panel.addComponent<Image>();
    p.shape = ImageShape::RoundedRectangle;
    p.color = {0, 0, 0, 0.5f};
    Text& t = label(panel, "Score 0", 28, true);
    if (!score) score = &t;

    GameObject& button = place("Restart", canvas, at + glm::vec2(0, 60), {160, 50});
    Image& bi = button.addComponent<Image>();
    button.addComponent<Button>().targetGraphic = &bi;
    label(button, "Restart", 24, false);

    GameObject& track = place("slider", canvas, at + glm::vec2(0, 110), {160, 20});
    track.addComponent<Image>().color = {0.3f, 0.3f, 0.3f, 1};
    GameObject& fill = place("Fill", track, {0, 0}, {0, 0});
    fill.addComponent<Image>().color = {0.2f, 0.6f, 1, 1};
    GameObject& handle = place("Handle", track, {0, 0}, {20, 0});
    Image& hi = handle.addComponent<Image>();
    hi.shape = ImageShape::Circle;
    Slider& s = track.addComponent<Slider>();
    s.fillRect = fill.rectTransform();
    s.handleRect = handle.rectTransform();
    s.setValueWithoutNotify(static_cast<float>(i) / 50.f);

    GameObject& timer = place("timer", canvas, at + glm::vec2(0, 150), {40, 40});
    Image& ti = timer.addComponent<Image>();
    ti.shape = ImageShape::Circle;
    ti.fillMethod = FillMethod::Radial360;
    ti.fillAmount = 0.7f;
  }
  return score;
}

void BM_InterfaceFrame(benchmark::State& state) {
  Screen::setSize(1920, 1080);
  Engine engine;
  Input input;
  UiSystem ui(input, NOCK_UI_FONT_DIR);
  Text* score = buildInterface();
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
  const long before = gAllocations.load();
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
  state.counters["batches"] = static_cast<double>(ui.drawList().batches.size());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nock
