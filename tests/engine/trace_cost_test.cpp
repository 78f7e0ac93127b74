// What tracing costs the frame: nothing at all while nothing listens (no line, no object path is built), and
// once its buffers are warm no allocation while something does, also for events traced from a listener.
#include <gtest/gtest.h>

#include <string>

#include "../../bench/support/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace nock {
namespace {

// A panel deep enough that its path is longer than any string kept without an allocation.
GameObject& deepPanel() {
  GameObject* parent = nullptr;
  GameObject* o = nullptr;
  for (const char* name : {"CanvasOfTheWholeGame", "GameUserInterfacePanels", "PanelCompleteWithStars",
                           "StarsAndTheirLongNames"}) {
    o = &GameObject::create(name);
    if (parent) o->transform().setParent(&parent->transform(), false);
    parent = o;
  }
  return *o;
}

// Traces a frame's worth of events: the panel shown and hidden, and events with every kind of field.
void traceSome(Engine& engine, GameObject& panel) {
  for (int i = 0; i < 10; ++i) {
    panel.setActive(false);
    panel.setActive(true);
    TraceEvent(engine.trace(), "hit").field("score", 9).field("distance", 34.5f);
    TraceEvent(engine.trace(), "probe")
        .field("obj", "a label whose name is long enough to need the heap")
        .field("pos", glm::vec3(1, 2, 3))
        .field("active", true);
  }
}

TEST(TraceCost, NothingListeningNothingIsBuilt) {
  Engine engine;
  GameObject& panel = deepPanel();
  const long before = bench::allocations.load();
  traceSome(engine, panel);
  EXPECT_EQ(bench::allocations.load() - before, 0);
}

TEST(TraceCost, AWarmTraceAllocatesNothingForItsListeners) {
  Engine engine;
  GameObject& panel = deepPanel();
  size_t bytes = 0;
  int nested = 0;
  engine.trace().addListener([&](std::string_view ev, std::string_view primary, std::string_view line) {
    bytes += line.size() + primary.size();
    // A listener that traces an event of its own, as the script runner does on an error.
    if (ev == "hit" && nested++ % 2 == 0) TraceEvent(engine.trace(), "echo").field("line", line);
  });
  traceSome(engine, panel);  // warms the buffers
  const size_t warm = bytes;
  const long before = bench::allocations.load();
  traceSome(engine, panel);
  EXPECT_EQ(bench::allocations.load() - before, 0);
  EXPECT_EQ(bytes - warm, warm) << "the second round heard the same lines";
}

}  // namespace
}  // namespace nock
