// What the engine itself costs a frame: per live component, and per delayed call.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace nock {
namespace {

class Ticker : public Behaviour<Ticker> {
 public:
  int ticks = 0;
  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable().add("Tick", &Ticker::Tick);
    return t;
  }
  void Tick() { ++ticks; }

 protected:
  void update() override { ++ticks; }
  void fixedUpdate() override { ++ticks; }
};

// One frame with N components that have per-frame and physics-step work.
void BM_FramePerComponent(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::create("o").addComponent<Ticker>();
  engine.frame(1.0 / 60.0);
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.frame(1.0 / 60.0);
    spent += std::chrono::steady_clock::now() - start;
  }
  state.SetItemsProcessed(state.iterations() * n);
  // A plain number of nanoseconds, in the console and in the JSON output alike.
  state.counters["ns_per_component"] =
      static_cast<double>(spent.count()) / (static_cast<double>(state.iterations()) * static_cast<double>(n));
}
BENCHMARK(BM_FramePerComponent)->Arg(100)->Arg(1000)->Arg(10000);

// Scheduling and running N delayed calls by name that fall due in the same frame.
void BM_DelayedCalls(benchmark::State& state) {
  Engine engine;
  auto& t = GameObject::create("o").addComponent<Ticker>();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) t.invoke("Tick", 0.f);
    engine.frame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DelayedCalls)->Arg(1)->Arg(10)->Arg(100);

// A broadcast by name down a tree of N objects.
void BM_Broadcast(benchmark::State& state) {
  Engine engine;
  GameObject& root = GameObject::create("root");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject& o = GameObject::create("o");
    o.transform().setParent(&root.transform(), false);
    o.addComponent<Ticker>();
  }
  for (auto _ : state) root.broadcastMessage("Tick");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Broadcast)->Arg(10)->Arg(100);

}  // namespace
}  // namespace nock
