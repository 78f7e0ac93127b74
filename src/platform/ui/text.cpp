/*
 * Lays a string out into positioned glyphs and lines, then draws them as textured quads from a
 * shared glyph atlas. Layout decodes the text, breaks it into lines and places each by the
 * alignment; it is kept until something in its key changes. The caret and hit-test queries read
 * the lines and glyphs of the last layout, so they need one to have run for the current text and
 * rectangle. Positions are in the rectangle's space with y upwards, and become pixels only while
 * drawing.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/utf8.h"

namespace nock {

namespace {
bool operator==(const Rect& a, const Rect& b) { return a.min == b.min && a.size == b.size; }

// Both helpers rely on the enum listing its values row by row: MiddleRight is 5, so column 2 and
// row 1.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

void Text::setText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  // The version stands for the text in the layout key, which saves comparing strings every frame.
  ++version_;
  TraceEvent(Engine::current().trace(), "text").field("obj", gameObject().name()).field("text", text_);
}

Text::Key Text::keyFor(const FontLibrary& fonts, const Rect& rect) const {
  return Key{version_, fontSize, lineSpacing, bold, alignment, horizontalOverflow, verticalOverflow, rect, &fonts};
}

void Text::layout(const FontLibrary& fonts, const Rect& rect) {
  // The stored key starts at version 0 and the text at 1, so the first call always lays out.
  // Colours and the outline are not in the key, so changing them costs no new layout.
  const Key k = keyFor(fonts, rect);
  if (k.version == key_.version && k.fontSize == key_.fontSize && k.lineSpacing == key_.lineSpacing &&
      k.bold == key_.bold && k.alignment == key_.alignment && k.h == key_.h && k.v == key_.v &&
      k.rect == key_.rect && k.fonts == key_.fonts)
    return;
  key_ = k;
  ++layouts_;
  glyphs_.clear();
  lines_.clear();
  const Font& font = fonts.face(bold);
  const float scale = font.emScale(fontSize);
  ascent_ = font.ascent() * scale;
  descent_ = font.descent() * scale;
  // The decoder moves i past each character, so its starting byte is saved first; the caret
  // functions translate between bytes and glyphs with it.
  for (size_t i = 0; i < text_.size();) {
    const auto byte = static_cast<uint32_t>(i);
    const uint32_t cp = decodeUtf8(text_, i);
    const GlyphMetrics& m = font.metrics(cp);
    glyphs_.push_back({cp, m.index, byte, 0.f, cp == '\n' ? 0.f : m.advance * scale});
  }
  const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  // A negative width tells breakLines not to wrap; line feeds still break.
  breakLines(font, scale, wrap ? rect.size.x : -1.f);

  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale * lineSpacing;
  const float glyphHeight = ascent_ - descent_;
  if (verticalOverflow == VerticalOverflow::Truncate) {
    // Only whole lines that fit in the rectangle show.
    size_t fit = 0;
    // The first line needs only its glyph height, each further one a full line height. With 40 and
    // 50 in a rectangle 100 high, 1 + floor(60 / 50) shows two lines. The small tolerance keeps
    // rounding from dropping a line that fits exactly.
    if (rect.size.y + 1e-3f >= glyphHeight)
      fit = 1 + static_cast<size_t>(std::floor((rect.size.y + 1e-3f - glyphHeight) / std::max(lineHeight, 1e-3f)));
    if (lines_.size() > fit) lines_.resize(fit);
  }
  const float total = lines_.empty() ? 0.f : static_cast<float>(lines_.size() - 1) * lineHeight + glyphHeight;
  float top = rect.max().y;
  if (row(alignment) == 1) top = rect.center().y + total * 0.5f;
  else if (row(alignment) == 2) top = rect.min.y + total;
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& l = lines_[i];
    // Baselines descend from line to line, an order byteIndexAt depends on.
    l.baseline = top - ascent_ - static_cast<float>(i) * lineHeight;
    if (column(alignment) == 0) l.x = rect.min.x;
    else if (column(alignment) == 1) l.x = rect.center().x - l.width * 0.5f;
    else l.x = rect.max().x - l.width;
  }
}

// Fills lines_ with glyph ranges and gives each glyph its x from the line's start. The loop runs
// while start <= n, so empty text still gets one line for the caret, and text ending in a line
// feed gets an empty last line.
void Text::breakLines(const Font& font, float scale, float wrapWidth) {
  const int n = static_cast<int>(glyphs_.size());
  int start = 0;
  while (start <= n) {
    float x = 0;
    int lastSpace = -1, prevGlyph = -1;
    // Starting next at n + 1 ends the outer loop when the text runs out without a break.
    int end = n, next = n + 1;
    for (int i = start; i < n; ++i) {
      Laid& g = glyphs_[static_cast<size_t>(i)];
      if (g.codepoint == '\n') {
        g.x = x;
        end = i;
        next = i + 1;
        break;
      }
      const float kern = prevGlyph >= 0 ? font.kerning(prevGlyph, g.glyph) * scale : 0.f;
      // Requiring i > start puts at least one glyph on each line, so a very narrow rectangle
      // cannot stall the loop. Spaces never wrap and may hang past the edge. With advances of 10
      // and a width of 45, "aa bbb" breaks at the second b, which would reach 50; the line ends
      // after the space and "bbb" starts the next.
      if (wrapWidth >= 0 && i > start && g.codepoint != ' ' && x + kern + g.advance > wrapWidth + 1e-3f) {
        // Break after the last space of the line; a word longer than the line breaks where it must.
        end = next = lastSpace >= start ? lastSpace + 1 : i;
        break;
      }
      g.x = x + kern;
      x = g.x + g.advance;
      prevGlyph = g.glyph;
      if (g.codepoint == ' ') lastSpace = i;
    }
    // The width leaves out trailing spaces so that centred and right-aligned lines line up.
    int last = end - 1;
    while (last >= start && glyphs_[static_cast<size_t>(last)].codepoint == ' ') --last;
    const float width = last >= start ? glyphs_[static_cast<size_t>(last)].x + glyphs_[static_cast<size_t>(last)].advance : 0.f;
    lines_.push_back({start, end, 0.f, 0.f, width});
    start = next;
  }
}

float Text::textWidth() const {
  float w = 0;
  for (const Line& l : lines_) w = std::max(w, l.width);
  return w;
}

// Finds the first shown glyph at or after the byte and puts the caret at its left edge. Before any
// layout, or when truncation left no line, only the height is filled in.
Text::Caret Text::caretAt(size_t byteIndex) const {
  Caret c;
  c.height = ascent_ - descent_;
  if (lines_.empty()) return c;
  for (const Line& l : lines_) {
    for (int i = l.first; i < l.end; ++i) {
      const Laid& g = glyphs_[static_cast<size_t>(i)];
      if (g.byte >= byteIndex) {
        c.bottom = {l.x + g.x, l.baseline + descent_};
        return c;
      }
    }
    // A caret on a line break stays at the end of its line; at a wrap it goes to the start of the next.
    if (l.end < static_cast<int>(glyphs_.size()) && glyphs_[static_cast<size_t>(l.end)].codepoint == '\n' &&
        glyphs_[static_cast<size_t>(l.end)].byte >= byteIndex) {
      const float endX = l.end > l.first ? glyphs_[static_cast<size_t>(l.end - 1)].x + glyphs_[static_cast<size_t>(l.end - 1)].advance : 0.f;
      c.bottom = {l.x + endX, l.baseline + descent_};
      return c;
    }
  }
  // Past every shown glyph, as for the text's size or a byte in truncated lines, the caret stands
  // at the end of the last line shown.
  const Line& l = lines_.back();
  const float endX = l.end > l.first ? glyphs_[static_cast<size_t>(l.end - 1)].x + glyphs_[static_cast<size_t>(l.end - 1)].advance : 0.f;
  c.bottom = {l.x + endX, l.baseline + descent_};
  return c;
}

size_t Text::byteIndexAt(glm::vec2 local) const {
  if (lines_.empty()) return 0;
  // The line whose band holds the point; above the first or below the last, the nearest line.
  size_t li = 0;
  // The last match wins: a point below the top of several lines belongs to the lowest of them.
  for (size_t i = 0; i < lines_.size(); ++i)
    if (local.y <= lines_[i].baseline + ascent_) li = i;
  const Line& l = lines_[li];
  for (int i = l.first; i < l.end; ++i) {
    const Laid& g = glyphs_[static_cast<size_t>(i)];
    // The middle of a glyph decides the side: for one at 20 with advance 10, a point at 24 gives
    // its own byte and 26 moves on to the next.
    if (local.x < l.x + g.x + g.advance * 0.5f) return g.byte;
  }
  // Right of the line, the answer is the byte of the glyph that follows it, the line feed or the
  // next line's first character, or the text's size at the very end.
  return l.end < static_cast<int>(glyphs_.size()) ? glyphs_[static_cast<size_t>(l.end)].byte : text_.size();
}

void Text::draw(UiDrawContext& ctx, const Affine2& px, const Rect& rect) {
  if (!ctx.fonts.ready()) return;
  layout(ctx.fonts, rect);  // also for an empty label: a text field's caret stands on its layout
  const glm::vec4 col = shownColor();
  if (text_.empty() || col.a <= 0.f) return;
  const Font& font = ctx.fonts.face(bold);
  const int faceId = ctx.fonts.faceId(bold);
  // The root of the determinant is the transform's average scale, so a 32-unit font drawn at twice
  // the size asks for 64 pixels per em.
  const float pixelsPerEm = fontSize * std::sqrt(std::abs(px.determinant()));
  if (pixelsPerEm < 0.5f) return;
  const float bake = GlyphCache::bakeSizeFor(pixelsPerEm);
  const float k = fontSize / bake;  // bake pixels to canvas units
  GlyphCache& cache = ctx.fonts.glyphs();

  // Look the glyphs up once; the outline's passes reuse them. Should the atlas be cleared while they are
  // looked up, the earlier ones are gone: look them up again in the fresh atlas.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // baked_ holds pointers into the cache, which are good only while the epoch stands still.
    // Spaces and line feeds stay null and are skipped when drawing.
    const uint64_t epoch = cache.epoch();
    baked_.assign(glyphs_.size(), nullptr);
    for (const Line& l : lines_)
      for (int i = l.first; i < l.end; ++i) {
        const Laid& g = glyphs_[static_cast<size_t>(i)];
        if (g.codepoint != ' ' && g.codepoint != '\n') baked_[static_cast<size_t>(i)] = &cache.glyph(font, faceId, g.glyph, bake);
      }
    if (cache.epoch() == epoch) break;
  }

  static constexpr glm::vec2 kOutline[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  const bool outlined = outlineWidth > 0.f && outlineColor.a > 0.f;
  // Multiplying by the label's opacity makes the outline fade along with the text.
  const glm::vec4 outlineCol(glm::vec3(outlineColor), outlineColor.a * col.a);
  // Passes 0 to 7 draw shifted copies for the outline and pass 8 the text itself, last so that it
  // lies on top. Without an outline the loop starts at 8.
  for (int pass = outlined ? 0 : 8; pass <= 8; ++pass) {
    const glm::vec2 offset = pass < 8 ? kOutline[pass] * outlineWidth : glm::vec2(0.f);
    const glm::vec4 c = pass < 8 ? outlineCol : col;
    for (const Line& l : lines_) {
      for (int i = l.first; i < l.end; ++i) {
        const Laid& g = glyphs_[static_cast<size_t>(i)];
        const BakedGlyph* baked = baked_[static_cast<size_t>(i)];
        if (!baked || baked->w == 0) continue;
        const BakedGlyph& b = *baked;
        const float x0 = l.x + g.x + b.left * k + offset.x;
        const float x1 = x0 + static_cast<float>(b.w) * k;
        // The bitmap's rows run downwards while y runs up, so its top offset is subtracted here.
        const float y1 = l.baseline - b.top * k + offset.y;  // top edge
        const float y0 = y1 - static_cast<float>(b.h) * k;
        const glm::vec2 pos[4] = {px.apply({x0, y0}), px.apply({x1, y0}), px.apply({x1, y1}), px.apply({x0, y1})};
        const float u0 = static_cast<float>(b.x), u1 = static_cast<float>(b.x + b.w);
        const float v0 = static_cast<float>(b.y), v1 = static_cast<float>(b.y + b.h);
        // Corners go in the same order as the positions, with the bitmap's lower edge, v1, paired
        // with y0; otherwise glyphs would come out upside down.
        const glm::vec2 uv[4] = {cache.uv(u0, v1), cache.uv(u1, v1), cache.uv(u1, v0), cache.uv(u0, v0)};
        ctx.mesh.quad(UiMesh::kGlyphs, pos, uv, c);
      }
    }
  }
}

}  // namespace nock
