// A TrueType font baked once into an alpha atlas (stb_truetype), measured and laid out at any
// size by scaling the baked glyphs. Latin-1 is covered; other characters show as '?'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rr::app {

struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels, y down, relative to the pen on the baseline
  float u0, v0, u1, v1;
};

class FontAtlas {
 public:
  // Bakes the font file at `bake_px`; false when the file cannot be read or parsed.
  bool load(const std::string& ttf_path, float bake_px = 64);
  // The first of the usual places that has DejaVu Sans Bold (fonts-dejavu-core).
  static std::string default_font_path();

  bool loaded() const { return !alpha_.empty(); }
  int atlas_size() const { return kAtlas; }
  const std::vector<uint8_t>& alpha() const { return alpha_; }

  // Advance width of `text` at pixel size `px` (one line; newlines are not measured).
  float measure(std::string_view text, float px) const;
  float ascent(float px) const { return ascent_ * px / bake_px_; }
  float descent(float px) const { return descent_ * px / bake_px_; }
  float line_height(float px) const { return (ascent_ - descent_ + gap_) * px / bake_px_; }
  // The glyph of code point `cp` at `px`, advancing `pen_x`.
  GlyphQuad glyph(uint32_t cp, float px, float& pen_x) const;

  // Splits UTF-8 into code points (bad bytes become '?').
  static std::vector<uint32_t> decode(std::string_view utf8);

 private:
  static constexpr int kAtlas = 1024;
  static constexpr int kFirst = 32, kCount = 224;  // U+0020 .. U+00FF
  struct Packed {
    uint16_t x0, y0, x1, y1;
    float xoff, yoff, xadvance, xoff2, yoff2;
  };
  std::vector<uint8_t> alpha_;
  std::vector<Packed> glyphs_;
  float bake_px_ = 56, ascent_ = 0, descent_ = 0, gap_ = 0;
};

}  // namespace rr::app
