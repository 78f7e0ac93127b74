#pragma once
// Rasterised glyphs in the atlas that the renderer uploads. Glyphs are baked at a ladder of pixel sizes a
// quarter apart and drawn from the nearest size at or above what the screen needs, so a pulsing pop-up
// reuses a handful of bitmaps instead of baking one per frame. The atlas grows only when a new glyph appears.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "platform/render/ui_draw_list.h"

namespace nock {

class Font;

struct BakedGlyph {
  int x = 0, y = 0, w = 0, h = 0;  // texels in the atlas, rows from the top; w = 0 for blank glyphs
  float left = 0, top = 0;         // bitmap corner relative to the pen, bake pixels, y down
  float bakeSize = 0;              // em size in pixels the bitmap was made at
};

class GlyphCache {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kMaxHeight = 4096;

  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The bake size used for text that shows at this many pixels per em.
  static float bakeSizeFor(float pixelsPerEm);

  // The glyph of a face at a bake size (from bakeSizeFor), baked on first use.
  const BakedGlyph& glyph(const Font& font, int fontId, int glyphIndex, float bakeSize);

  const GlyphAtlas& atlas() const { return atlas_; }
  // Texture coordinates of an atlas texel corner.
  glm::vec2 uv(float x, float y) const {
    return {x / static_cast<float>(atlas_.width), y / static_cast<float>(atlas_.height)};
  }
  // Changes whenever texture coordinates handed out before are no longer valid (the atlas grew or was
  // cleared), so a frame built across such a change is built again.
  uint64_t epoch() const { return epoch_; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  bool reserve(int w, int h, int& x, int& y);
  void reset(int height);

  struct Packer;
  std::unique_ptr<Packer> packer_;
  GlyphAtlas atlas_;
  uint64_t epoch_ = 0;
  std::unordered_map<uint64_t, BakedGlyph> glyphs_;
};

}  // namespace nock
