#pragma once
// A text label: a string in one of the two faces, laid out in its rectangle with one of nine alignments,
// wrapped at the rectangle's width or running over it, with an optional outline that keeps it readable
// over the 3D scene. Every change of its text is written to the trace.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"

namespace nock {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels sit over buttons and the scene without catching the pointer

  float fontSize = 32.f;  // canvas units per em
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.f;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  glm::vec4 outlineColor{0.f, 0.f, 0.f, 0.5f};
  float outlineWidth = 0.f;  // canvas units; 0 draws no outline

  std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }

  const std::string& text() const { return text_; }
  // Writes the trace event "text" when the text changes.
  void setText(std::string_view text);

  void draw(UiDrawContext& ctx, const Affine2& px, const Rect& rect) override;

  // ---- layout, in the rectangle's space
  // Lays the text out for the rectangle; cheap when nothing changed since the last time.
  void layout(const FontLibrary& fonts, const Rect& rect);
  struct Caret {
    glm::vec2 bottom{0.f};  // foot of the caret line
    float height = 0;
  };
  // Where a caret before the character at this byte goes (after the last one for the text's size).
  Caret caretAt(size_t byteIndex) const;
  // The byte index of the character boundary nearest to a point.
  size_t byteIndexAt(glm::vec2 local) const;
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Width of the widest line, after the last layout.
  float textWidth() const;
  // How many times the text has been laid out: only a change of its text, size, style or rectangle (the
  // screen's size among what sets it) lays it out again.
  uint64_t layoutCount() const { return layouts_; }

 private:
  struct Laid {
    uint32_t codepoint;
    int glyph;
    uint32_t byte;
    float x;        // from the line's start
    float advance;
  };
  struct Line {
    int first, end;   // glyphs [first, end)
    float x;          // where the line starts
    float baseline;
    float width;
  };
  struct Key {
    uint64_t version;  // of the text
    float fontSize, lineSpacing;
    bool bold;
    TextAnchor alignment;
    HorizontalOverflow h;
    VerticalOverflow v;
    Rect rect;
    const FontLibrary* fonts;
  };
  Key keyFor(const FontLibrary& fonts, const Rect& rect) const;
  void breakLines(const Font& font, float scale, float wrapWidth);

  std::string text_;
  uint64_t version_ = 1;
  uint64_t layouts_ = 0;
  Key key_{};
  std::vector<Laid> glyphs_;
  std::vector<Line> lines_;
  std::vector<const struct BakedGlyph*> baked_;  // per laid glyph, for the frame being drawn
  float ascent_ = 0, descent_ = 0;  // scaled
};

}  // namespace nock
