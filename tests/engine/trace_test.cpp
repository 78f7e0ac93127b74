#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "json_check.h"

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


// Whatever bytes a preference, a script line or a damaged file puts into an event, the line stays valid
// UTF-8 JSON: bytes that start no character are written as U+FFFD, characters pass through whole.
TEST(Trace, LinesAreValidUtf8JsonWhateverTheyQuote) {
  struct Case {
    std::string bytes;
    std::string expected;  // the quoted text as written in the line
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},                 // a two-byte character stays whole
      {"\xE2\x82\xAC" "5", "\"\xE2\x82\xAC" "5\""},           // three bytes
      {"\xF0\x9F\x8E\xAF", "\"\xF0\x9F\x8E\xAF\""},       // four bytes
      {"a\xFF" "b", R"("a\ufffdb")"},                          // a byte that is never UTF-8
      {"\xC3", R"("\ufffd")"},                              // a character cut at the end
      {"\xC3(", R"("\ufffd(")"},                            // a lead byte without its continuation
      {"\xC0\xAF", R"("\ufffd\ufffd")"},                    // an overlong slash
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},          // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"\x01\x1F\x7F", "\"\\u0001\\u001f\x7F\""},
  };
  Engine engine;
  std::string line;
  engine.trace().addListener([&](std::string_view, std::string_view, std::string_view l) { line.assign(l); });
  for (const Case& c : cases) {
    TraceEvent(engine.trace(), "pref").field(c.bytes, c.bytes);
    EXPECT_TRUE(test::JsonCheck::valid(line)) << line;
    EXPECT_NE(line.find("," + c.expected + ":" + c.expected + "}"), std::string::npos) << line;
  }
}

// On standard error a log line is one line whatever it quotes.
TEST(Log, AQuotedNewlineOrStrayByteKeepsTheLineWhole) {
  struct Case {
    std::string text, written;
  };
  const Case cases[] = {
      {"plain", "plain\n"},
      {"two\nlines", "two\\nlines\n"},
      {"cr\rtab\tbell\a", "cr\\rtab\\tbell\\x07\n"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte\n"},
      {"caf\xC3\xA9", "caf\xC3\xA9\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    logLine(c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
  }
}

}  // namespace
}  // namespace nock
