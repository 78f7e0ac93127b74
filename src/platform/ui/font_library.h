#pragma once
// The interface's two faces (regular and bold) and the glyph atlas they share.
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/glyph_cache.h"

namespace nock {

class FontLibrary {
 public:
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

  // Loads both faces from a folder; false when the regular face is missing (labels are then not drawn).
  // A missing bold face falls back to the regular one.
  bool load(const std::string& directory);
  bool ready() const { return regular_.loaded(); }

  const Font& face(bool bold) const { return bold && bold_.loaded() ? bold_ : regular_; }
  int faceId(bool bold) const { return bold && bold_.loaded() ? 1 : 0; }
  GlyphCache& glyphs() { return glyphs_; }
  const GlyphCache& glyphs() const { return glyphs_; }

 private:
  Font regular_, bold_;
  GlyphCache glyphs_;
};

}  // namespace nock
