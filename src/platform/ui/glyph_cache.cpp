/*
 * Bakes glyph bitmaps on demand into one shared atlas and remembers them by face, size and glyph.
 * A miss measures the bitmap, reserves padded room, draws into it and raises the atlas version.
 * When room runs out the atlas doubles in height up to its limit, and beyond that it is emptied;
 * both raise the epoch.
 */
#include "platform/ui/glyph_cache.h"

#include <cmath>
#include <vector>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/log.h"
#include "platform/ui/font.h"

namespace nock {

namespace {
constexpr int kStartHeight = 1024;
constexpr float kSmallest = 8.f;
constexpr float kStep = 1.25f;
constexpr int kSteps = 15;  // 8 px up to about 146 px; larger text is drawn magnified from the largest
constexpr int kPad = 1;     // empty texels around each glyph keep filtering from bleeding into neighbours
}  // namespace

// The context keeps pointers into nodes, so nodes must not be resized while the context is in use.
struct GlyphCache::Packer {
  stbrp_context context{};
  std::vector<stbrp_node> nodes = std::vector<stbrp_node>(kWidth);
};

GlyphCache::GlyphCache() : packer_(std::make_unique<Packer>()) { reset(kStartHeight); }
GlyphCache::~GlyphCache() = default;

// For 20 px the ladder runs 8, 10, 12.5, 15.6, 19.5, 24.4 and the result is 24. Whole sizes let
// glyph() put them into its key without loss.
float GlyphCache::bakeSizeFor(float pixelsPerEm) {
  float size = kSmallest;
  for (int i = 0; i < kSteps - 1 && size < pixelsPerEm; ++i) size *= kStep;
  return std::round(size);
}

void GlyphCache::reset(int height) {
  atlas_.width = kWidth;
  atlas_.height = height;
  atlas_.pixels.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(height), 0);
  ++atlas_.version;
  ++epoch_;
  glyphs_.clear();
  stbrp_init_target(&packer_->context, kWidth, height, packer_->nodes.data(), kWidth);
}

bool GlyphCache::reserve(int w, int h, int& x, int& y) {
  stbrp_rect r{};
  r.w = w;
  r.h = h;
  if (stbrp_pack_rects(&packer_->context, &r, 1) && r.was_packed) {
    x = r.x;
    y = r.y;
    return true;
  }
  if (atlas_.height >= kMaxHeight) return false;
  // Grow downwards: rows are stored from the top, so every texel keeps its place. The packer starts over on
  // the taller area with the old rows taken by one block.
  const int oldHeight = atlas_.height;
  atlas_.height *= 2;
  atlas_.pixels.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(atlas_.height), 0);
  // Texels stay put, but v is a fraction of the height: row 512 goes from 0.5 to 0.25 when 1024
  // becomes 2048.
  ++epoch_;
  stbrp_init_target(&packer_->context, kWidth, atlas_.height, packer_->nodes.data(), kWidth);
  stbrp_rect old{};
  old.w = kWidth;
  old.h = oldHeight;
  stbrp_pack_rects(&packer_->context, &old, 1);
  return reserve(w, h, x, y);
}

// The returned reference survives later insertions but not a reset, which empties the map.
const BakedGlyph& GlyphCache::glyph(const Font& font, int fontId, int glyphIndex, float bakeSize) {
  const uint64_t key = (static_cast<uint64_t>(fontId) << 48) | (static_cast<uint64_t>(bakeSize) << 32) |
                       static_cast<uint32_t>(glyphIndex);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  BakedGlyph g;
  g.bakeSize = bakeSize;
  const float scale = font.emScale(bakeSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&font.info(), glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    int ax = 0, ay = 0;
    if (!reserve(w + 2 * kPad, h + 2 * kPad, ax, ay)) {
      logLine("Glyph atlas is full; it is cleared and rebuilt from the glyphs in use");
      reset(atlas_.height);
      reserve(w + 2 * kPad, h + 2 * kPad, ax, ay);
    }
    g.x = ax + kPad;
    g.y = ay + kPad;
    g.w = w;
    g.h = h;
    g.left = static_cast<float>(x0);
    g.top = static_cast<float>(y0);
    unsigned char* dst = atlas_.pixels.data() + static_cast<size_t>(g.y) * kWidth + static_cast<size_t>(g.x);
    stbtt_MakeGlyphBitmap(&font.info(), dst, w, h, kWidth, scale, scale, glyphIndex);
    ++atlas_.version;
  }
  // Blank glyphs such as the space are stored too, with zero width and height, so they are
  // measured only once.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace nock
