#pragma once
// One TrueType face: its metrics in font units and the glyphs of its characters.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace nock {

struct GlyphMetrics {
  int index = 0;       // glyph in the face; 0 draws the face's missing-character box
  float advance = 0;   // font units
};

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads a .ttf file; false (and a log line) when it is missing or not a font.
  bool load(const std::string& path);
  bool loaded() const { return loaded_; }

  // Font units to the units of an em of the given size.
  float emScale(float emSize) const;
  float ascent() const { return ascent_; }    // font units, above the baseline
  float descent() const { return descent_; }  // font units, below the baseline (negative)
  float lineGap() const { return lineGap_; }
  // Metrics of a character; the first lookup of a character outside ASCII remembers it.
  const GlyphMetrics& metrics(uint32_t codepoint) const;
  float kerning(int glyphA, int glyphB) const;  // font units
  const stbtt_fontinfo& info() const { return *info_; }

 private:
  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  bool loaded_ = false;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::array<GlyphMetrics, 128> ascii_{};
  mutable std::unordered_map<uint32_t, GlyphMetrics> other_;
};

}  // namespace nock
