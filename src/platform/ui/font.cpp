/*
 * Reads a TrueType file into memory, opens it with stb_truetype and answers metric questions in
 * font units, which the em scale turns into sizes. Metrics for codes below 128 are read while
 * loading; others are looked up on first use and kept. Until a load succeeds, scale and kerning
 * are zero.
 */
#include "platform/ui/font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/log.h"

namespace nock {

Font::Font() : info_(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

bool Font::load(const std::string& path) {
  loaded_ = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logLine("Font file " + path + " can't be opened; labels in that face are not drawn");
    return false;
  }
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
  // The font info keeps pointing into data_ instead of copying it, so the bytes must stay
  // unchanged for as long as the face is used.
  if (offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset)) {
    logLine("Font file " + path + " is not a TrueType font; labels in that face are not drawn");
    data_.clear();
    return false;
  }
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(info_.get(), &a, &d, &g);
  ascent_ = static_cast<float>(a);
  descent_ = static_cast<float>(d);
  lineGap_ = static_cast<float>(g);
  for (uint32_t c = 0; c < ascii_.size(); ++c) {
    GlyphMetrics& m = ascii_[c];
    m.index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(c));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), m.index, &adv, &lsb);
    m.advance = static_cast<float>(adv);
  }
  // Lookups made before this load may have stored blank metrics or those of another face.
  other_.clear();
  loaded_ = true;
  return true;
}

// In a face with 2048 units to the em, size 16 gives 1/128, so an advance of 1024 becomes 8.
float Font::emScale(float emSize) const {
  return loaded_ ? stbtt_ScaleForMappingEmToPixels(info_.get(), emSize) : 0.f;
}

const GlyphMetrics& Font::metrics(uint32_t codepoint) const {
  if (codepoint < ascii_.size()) return ascii_[codepoint];
  auto it = other_.find(codepoint);
  if (it != other_.end()) return it->second;
  GlyphMetrics m;
  if (loaded_) {
    m.index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), m.index, &adv, &lsb);
    m.advance = static_cast<float>(adv);
  }
  return other_.emplace(codepoint, m).first->second;
}

// Takes glyph indices, as found in GlyphMetrics, not character codes.
float Font::kerning(int glyphA, int glyphB) const {
  return loaded_ ? static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), glyphA, glyphB)) : 0.f;
}

}  // namespace nock
