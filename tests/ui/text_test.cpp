// Text labels: the trace of their changes, layout (wrapping, alignment, caret places), their glyphs in the
// atlas, and walking UTF-8 by characters.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "platform/ui/utf8.h"
#include "ui_fixture.h"

namespace nock::test {
namespace {

class TextTest : public UiFixture {
 protected:
  TextTest() : canvas(makeCanvas()) {}
  Text& label(const char* name, glm::vec2 size, const char* text) {
    GameObject& o = makeUi(name, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Text& t = o.addComponent<Text>();
    t.setText(text);
    return t;
  }
  GameObject& canvas;
};

TEST_F(TextTest, EveryChangeOfTextIsTracedWithTheObjectName) {
  std::vector<std::string> lines;
  engine.trace().addListener([&](std::string_view ev, std::string_view, std::string_view line) {
    if (ev == "text") lines.emplace_back(line);
  });
  Text& t = label("scoreTxt", {200, 50}, "0");
  t.setText("0");  // the same text: nothing to tell
  t.setText("12 \"ok\"");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"obj\":\"scoreTxt\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"text\":\"0\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"text\":\"12 \\\"ok\\\"\""), std::string::npos) << lines[1];
}

TEST_F(TextTest, WrapsAtWordsWithinTheRectangleAndOverflowKeepsOneLine) {
  Text& t = label("t", {150, 400}, "one two three four");
  t.layout(ui.fonts(), t.gameObject().rectTransform()->rect());
  EXPECT_GT(t.lineCount(), 1);
  EXPECT_LE(t.textWidth(), 150.f);
  // Each line starts with a word: the caret before "two" or "three" is at the left edge of a line.
  const float left = t.gameObject().rectTransform()->rect().min.x;
  EXPECT_NEAR(t.caretAt(std::string("one two three four").find("three")).bottom.x, left, 1e-3f);

  t.horizontalOverflow = HorizontalOverflow::Overflow;
  t.layout(ui.fonts(), t.gameObject().rectTransform()->rect());
  EXPECT_EQ(t.lineCount(), 1);
  EXPECT_GT(t.textWidth(), 150.f);
}

TEST_F(TextTest, AWordLongerThanTheLineBreaksInsideIt) {
  Text& t = label("t", {60, 400}, "WWWWWWWW");
  t.layout(ui.fonts(), t.gameObject().rectTransform()->rect());
  EXPECT_GT(t.lineCount(), 2);
  EXPECT_LE(t.textWidth(), 60.f);
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideTheRectangle) {
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1},
                        {TextAnchor::LowerRight, 2, 2}, {TextAnchor::UpperCenter, 1, 0},
                        {TextAnchor::MiddleRight, 2, 1}, {TextAnchor::LowerLeft, 0, 2}};
  Text& t = label("t", {400, 200}, "Hi");
  const Rect r = t.gameObject().rectTransform()->rect();
  for (const Case& c : cases) {
    t.alignment = c.anchor;
    t.layout(ui.fonts(), r);
    const Text::Caret start = t.caretAt(0), end = t.caretAt(2);
    const float mid = (start.bottom.x + end.bottom.x) * 0.5f;
    const float wantX[] = {r.min.x + t.textWidth() * 0.5f, r.center().x, r.max().x - t.textWidth() * 0.5f};
    EXPECT_NEAR(mid, wantX[c.column], 0.5f) << static_cast<int>(c.anchor);
    const float top = start.bottom.y + start.height, bottom = start.bottom.y;
    const float wantY[] = {r.max().y - (top - bottom) * 0.5f, r.center().y, r.min.y + (top - bottom) * 0.5f};
    EXPECT_NEAR((top + bottom) * 0.5f, wantY[c.row], 0.5f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFit) {
  Text& t = label("t", {400, 50}, "a\nb\nc");
  t.fontSize = 30;
  t.layout(ui.fonts(), t.gameObject().rectTransform()->rect());
  EXPECT_EQ(t.lineCount(), 3);
  t.verticalOverflow = VerticalOverflow::Truncate;
  t.layout(ui.fonts(), t.gameObject().rectTransform()->rect());
  EXPECT_EQ(t.lineCount(), 1);
}

TEST_F(TextTest, DrawingPutsGlyphsInTheAtlasOnceAndTheSteadyFrameAddsNone) {
  Text& t = label("t", {400, 100}, "Score 10");
  t.outlineWidth = 2;
  const uint64_t before = ui.glyphAtlas().version;
  frame();
  const UiDrawList& list = ui.drawList();
  ASSERT_FALSE(list.batches.empty());
  EXPECT_EQ(list.batches.back().texture, 1);
  EXPECT_GT(ui.glyphAtlas().version, before);
  // 7 visible glyphs, each drawn with 8 outline copies and itself.
  EXPECT_EQ(list.indices.size(), 7u * 9u * 6u);
  const size_t glyphs = ui.fonts().glyphs().glyphCount();
  const uint64_t version = ui.glyphAtlas().version;
  const size_t capacity = list.vertices.capacity();
  frame();
  EXPECT_EQ(ui.fonts().glyphs().glyphCount(), glyphs);
  EXPECT_EQ(ui.glyphAtlas().version, version);
  EXPECT_EQ(list.vertices.capacity(), capacity);
  // Glyph quads sit inside the label's box on screen (with the outline's reach).
  const Rect box = *screenRectOf(*t.gameObject().rectTransform());
  for (const UiVertex& v : list.vertices) {
    EXPECT_GE(v.pos.x, box.min.x - 3);
    EXPECT_LE(v.pos.x, box.max().x + 3);
    EXPECT_GE(v.uv.x, 0.f);
    EXPECT_LE(v.uv.y, 1.f);
  }
}

// A player name of ten megabytes in a name label: laid out in its first frame, then again only when what
// it is laid out for changes, however many frames draw it.
TEST_F(TextTest, AHugeNameIsLaidOutOnceUntilItsTextSizeOrScreenChanges) {
  std::string name;
  while (name.size() < 10'000'000) name += "Robin of Locksley ";
  // Across the screen, so that the screen's shape sets its width.
  GameObject& o = makeUi("Player_Name", canvas, {0.f, 0.5f}, {1.f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 60});
  Text& t = o.addComponent<Text>();
  t.setText(name);
  t.verticalOverflow = VerticalOverflow::Truncate;  // one line of it shows
  frame();
  frame();
  ASSERT_EQ(t.layoutCount(), 1u);
  struct Case {
    const char* change;
    std::function<void()> apply;
    uint64_t layouts;  // how many more layouts its frames take
  };
  const Case cases[] = {
      {"nothing", [] {}, 0},
      {"the same name set again", [&] { t.setText(name); }, 0},
      {"the label moved", [&] { t.gameObject().rectTransform()->anchoredPosition += glm::vec2(30, 10); }, 0},
      {"a new name", [&] { t.setText(name + "!"); }, 1},
      {"the font size", [&] { t.fontSize += 2; }, 1},
      {"the label's size", [&] { t.gameObject().rectTransform()->sizeDelta.x += 50; }, 1},
      {"the screen's shape", [] { Screen::setSize(1080, 1080); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const uint64_t before = t.layoutCount();
    c.apply();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(t.layoutCount() - before, c.layouts);
  }
  ASSERT_FALSE(ui.drawList().vertices.empty()) << "the frames drew the label";
}

TEST_F(TextTest, APulsingLabelReusesAFewBakedSizes) {
  Text& t = label("pop_t_targetScore", {200, 100}, "+8");
  t.fontSize = 60;
  for (int i = 1; i <= 60; ++i) {
    t.transform().setLocalScale(glm::vec3(static_cast<float>(i) / 40.f));
    frame();
  }
  EXPECT_LE(ui.fonts().glyphs().glyphCount(), 2u * 14u);
}

TEST(GlyphCacheTest, BakeSizesRiseInSteps) {
  EXPECT_EQ(GlyphCache::bakeSizeFor(1.f), 8.f);
  float last = 0;
  for (float px = 4; px < 400; px += 3) {
    const float b = GlyphCache::bakeSizeFor(px);
    EXPECT_GE(b, last);
    if (px <= 140) {
      EXPECT_GE(b, px - 0.5f) << px;  // never drawn magnified below the largest size
    }
    last = b;
  }
}

struct Utf8Case {
  const char* text;
  std::vector<uint32_t> chars;
};

TEST(Utf8, DecodesAndSurvivesBrokenBytes) {
  const Utf8Case cases[] = {
      {"aé€😀", {'a', 0xE9, 0x20AC, 0x1F600}},
      {"\xC3", {0xFFFD}},             // cut short
      {"\xE2\x82x", {0xFFFD, 0xFFFD, 'x'}},  // a lead byte without its continuation, then a stray one
      {"\xFFz", {0xFFFD, 'z'}},
  };
  for (const Utf8Case& c : cases) {
    const std::string_view s = c.text;
    std::vector<uint32_t> got;
    for (size_t i = 0; i < s.size();) got.push_back(decodeUtf8(s, i));
    EXPECT_EQ(got, c.chars) << c.text;
  }
  const std::string_view s = "aé€";
  EXPECT_EQ(nextCharBoundary(s, 1), 3u);
  EXPECT_EQ(prevCharBoundary(s, 6), 3u);
  EXPECT_EQ(prevCharBoundary(s, 3), 1u);
  EXPECT_EQ(prevCharBoundary(s, 0), 0u);
  EXPECT_EQ(nextCharBoundary(s, 6), 6u);
  EXPECT_EQ(countChars(s), 3u);
}

}  // namespace
}  // namespace nock::test
