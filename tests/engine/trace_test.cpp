#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace nock {
namespace {

TEST(Trace, EventsAreOneJsonObjectWithFrameTimeAndKind) {
  Engine engine;
  std::vector<std::string> lines, primaries;
  engine.trace().addListener([&](std::string_view, std::string_view primary, std::string_view line) {
    lines.emplace_back(line);
    primaries.emplace_back(primary);
  });
  engine.frame(1.0 / 60.0);
  GameObject& panel = GameObject::create("PanelPause");
  GameObject& canvas = GameObject::create("Canvas");
  panel.transform().setParent(&canvas.transform());
  panel.setActive(false);
  logLine("say \"hi\"\n");
  engine.setTimeScale(1.5f);
  engine.setTimeScale(1.5f);  // unchanged: no event
  TraceEvent(engine.trace(), "probe").field("obj", "Bow").field("pos", glm::vec3(1, 0.5f, -2)).field("active", true);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"({"f":1,"t":0.0167,"ev":"active","obj":"PanelPause","path":"Canvas/PanelPause","on":false})");
  EXPECT_EQ(lines[1], R"({"f":1,"t":0.0167,"ev":"log","text":"say \"hi\"\n"})");
  EXPECT_EQ(lines[2], R"({"f":1,"t":0.0167,"ev":"timescale","value":1.5})");
  EXPECT_EQ(lines[3], R"({"f":1,"t":0.0167,"ev":"probe","obj":"Bow","pos":[1,0.5,-2],"active":true})");
  EXPECT_EQ(primaries[0], "PanelPause");
  EXPECT_EQ(primaries[2], "1.5");
}

// Thirty frames that each trace a draw from the engine's random source.
std::vector<std::string> seededRun(uint64_t seed) {
  Engine engine(seed);
  std::vector<std::string> lines;
  engine.trace().addListener([&](std::string_view, std::string_view, std::string_view line) { lines.emplace_back(line); });
  for (int f = 0; f < 30; ++f) {
    engine.frame(1.0 / 60.0);
    TraceEvent(engine.trace(), "probe").field("value", engine.random().range(0.f, 1.f));
  }
  return lines;
}

TEST(Trace, SameSeedAndInputsGiveTheSameLines) {
  const std::vector<std::string> first = seededRun(7);
  ASSERT_EQ(first.size(), 30u) << "every frame traced its draw";
  EXPECT_NE(first[0].substr(first[0].find("\"value\"")), first[1].substr(first[1].find("\"value\"")))
      << "the draws differ from frame to frame";
  struct Case {
    uint64_t seed;
    bool same;
  };
  for (const Case c : {Case{7, true}, Case{8, false}}) {
    SCOPED_TRACE(c.seed);
    const std::vector<std::string> again = seededRun(c.seed);
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(again == first, c.same);
  }
}

}  // namespace
}  // namespace nock
