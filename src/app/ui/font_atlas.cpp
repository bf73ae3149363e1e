/*
 * Bakes a font's glyphs into one square alpha image, then turns text into quads by scaling the
 * baked boxes. Text is first split into code points, and each glyph moves the pen on for the next,
 * so measuring is laying out with the quads thrown away. Measuring and drawing therefore agree on
 * widths.
 */
#include "app/ui/font_atlas.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace rr::app {

std::string FontAtlas::default_font_path() {
  for (const char* p :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
    if (std::FILE* f = std::fopen(p, "rb")) {
      std::fclose(f);
      return p;
    }
  }
  return {};
}

bool FontAtlas::load(const std::string& path, float bake_px) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty test comes first, as stb_truetype would otherwise read a header from no data.
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    return false;
  bake_px_ = bake_px;
  float scale = stbtt_ScaleForPixelHeight(&info, bake_px);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  ascent_ = static_cast<float>(asc) * scale;
  // stb_truetype gives the descent as negative, which is why line_height subtracts it.
  descent_ = static_cast<float>(desc) * scale;
  gap_ = static_cast<float>(gap) * scale;

  std::vector<uint8_t> pixels(static_cast<size_t>(kAtlas) * kAtlas);
  std::vector<stbtt_packedchar> chars(kCount);
  stbtt_pack_context pc;
  // Two pixels of padding keep filtered sampling of one glyph from picking up its neighbour.
  if (!stbtt_PackBegin(&pc, pixels.data(), kAtlas, kAtlas, 0, 2, nullptr)) return false;
  stbtt_PackSetOversampling(&pc, 1, 1);
  int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, bake_px, kFirst, kCount, chars.data());
  stbtt_PackEnd(&pc);
  if (!ok) return false;
  glyphs_.clear();
  for (const stbtt_packedchar& c : chars)
    glyphs_.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2});
  // Filled last, after the glyphs: loaded() looks at this alone, so it must not be true without
  // them.
  alpha_ = std::move(pixels);
  return true;
}

std::vector<uint32_t> FontAtlas::decode(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many bytes follow. For C3 A9, 0xC3 >> 5 is 6, so one
    // follows; the mask 0x1f leaves 3, and (3 << 6) | 0x29 gives 0xE9, é.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
      out.push_back('?');
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? b : b & (0x3f >> extra);
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c >> 6) != 2) bad = true;
      cp = (cp << 6) | (c & 0x3f);
    }
    out.push_back(bad ? '?' : cp);
    // A broken sequence skips only its lead byte, so a good character after it survives: C3 41
    // becomes "?A".
    i += bad ? 1 : extra + 1;
  }
  return out;
}

GlyphQuad FontAtlas::glyph(uint32_t cp, float px, float& pen_x) const {
  if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
  // Needs a successful load, since the table is empty before; measure checks this itself, other
  // callers must.
  const Packed& g = glyphs_[cp - kFirst];
  float k = px / bake_px_, inv = 1.0f / kAtlas;
  GlyphQuad q{pen_x + g.xoff * k, g.yoff * k, pen_x + g.xoff2 * k, g.yoff2 * k,
              g.x0 * inv,         g.y0 * inv, g.x1 * inv,          g.y1 * inv};
  pen_x += g.xadvance * k;
  return q;
}

float FontAtlas::measure(std::string_view text, float px) const {
  if (!loaded()) return 0;
  float pen = 0;
  for (uint32_t cp : decode(text)) glyph(cp, px, pen);
  return pen;
}

}  // namespace rr::app
