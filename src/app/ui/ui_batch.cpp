#include "app/ui/ui_batch.hpp"

#include <cmath>

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/render/color_byte.hpp"
#include "app/render/shaders.hpp"
#include "app/ui/text_fit.hpp"

namespace rr::app {

namespace {}  // namespace

UiBatch::UiBatch() = default;

UiBatch::~UiBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (font_tex_) glDeleteTextures(1, &font_tex_);
}

bool UiBatch::init(const FontAtlas& font) {
  font_ = &font;
  if (!program_.build("ui", shaders::kUiVertex, shaders::kUiFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto attr = [](GLuint i, GLint n, GLenum type, bool norm, size_t off) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, type, norm ? GL_TRUE : GL_FALSE, sizeof(V),
                          reinterpret_cast<void*>(off));
  };
  attr(0, 2, GL_FLOAT, false, offsetof(V, x));
  attr(1, 2, GL_FLOAT, false, offsetof(V, u));
  attr(2, 4, GL_UNSIGNED_BYTE, true, offsetof(V, r));
  attr(3, 3, GL_FLOAT, false, offsetof(V, mode));
  attr(4, 2, GL_FLOAT, false, offsetof(V, w));
  glBindVertexArray(0);

  glGenTextures(1, &font_tex_);
  glBindTexture(GL_TEXTURE_2D, font_tex_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int n = font.atlas_size();
  const void* data = font.loaded() ? font.alpha().data() : nullptr;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, data);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

UiBatch::V UiBatch::styled_vertex(const Color& c, float mode, float radius, float border, float w,
                                  float h) {
  return V{0,
           0,
           0,
           0,
           color_byte_rounded(c.r),
           color_byte_rounded(c.g),
           color_byte_rounded(c.b),
           color_byte_rounded(c.a),
           mode,
           radius,
           border,
           w,
           h};
}

void UiBatch::quad(const PixelRect& r, float u0, float v0, float u1, float v1, const Color& c,
                   float mode, float radius, float border) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0.002f) return;
  V a = styled_vertex(c, mode, radius, border, r.w, r.h);
  a.x = r.x, a.y = r.y, a.u = u0, a.v = v0;
  V b = a, d = a, e = a;
  b.x = r.x + r.w, b.u = u1;
  d.x = r.x + r.w, d.y = r.y + r.h, d.u = u1, d.v = v1;
  e.y = r.y + r.h, e.v = v1;
  for (const V& v : {a, b, d, a, d, e}) vertices_.push_back(v);
}

void UiBatch::turned(float cx, float cy, float w, float h, float angle, const Color& c, float mode,
                     float radius) {
  if (w <= 0 || h <= 0 || c.a <= 0.002f) return;
  float ca = std::cos(angle), sa = std::sin(angle);
  // Corners in the quad's own frame, with their texture coordinates.
  const float corners[4][4] = {
      {-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 1}, {-0.5f, 0.5f, 0, 1}};
  const V base = styled_vertex(c, mode, radius, 0, w, h);
  for (int k : {0, 1, 2, 0, 2, 3}) {
    float lx = corners[k][0] * w, ly = corners[k][1] * h;
    V v = base;
    v.x = cx + lx * ca - ly * sa;
    v.y = cy + lx * sa + ly * ca;
    v.u = corners[k][2];
    v.v = corners[k][3];
    vertices_.push_back(v);
  }
}

void UiBatch::rect_turned(float cx, float cy, float w, float h, float angle, const Color& c,
                          float radius) {
  turned(cx, cy, w, h, angle, c, 0, radius);
}

void UiBatch::triangle_turned(float cx, float cy, float w, float h, float angle, const Color& c) {
  turned(cx, cy, w, h, angle, c, 3, 0);
}

void UiBatch::line(float x0, float y0, float x1, float y1, float width, const Color& c) {
  float dx = x1 - x0, dy = y1 - y0;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  turned((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, len, width, std::atan2(dy, dx), c, 0, 0);
}

void UiBatch::rect(const PixelRect& r, const Color& c, float radius, float border) {
  quad(r, 0, 0, 1, 1, c, 0, radius, border);
}

void UiBatch::disc(const PixelRect& r, const Color& c) {
  quad(r, 0, 0, 1, 1, c, 2, 0, 0);
}

void UiBatch::triangle(const PixelRect& r, const Color& c, Pointing dir) {
  // The shader's triangle points toward u = 1; the texture coordinates turn it.
  if (r.w <= 0 || r.h <= 0) return;
  V base{0,
         0,
         0,
         0,
         color_byte_rounded(c.r),
         color_byte_rounded(c.g),
         color_byte_rounded(c.b),
         color_byte_rounded(c.a),
         3,
         0,
         0,
         r.w,
         r.h};
  // Texture coordinates at the corners top-left, top-right, bottom-right, bottom-left.
  static constexpr float kUv[4][4][2] = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}},  // right
      {{1, 0}, {0, 0}, {0, 1}, {1, 1}},  // left
      {{1, 0}, {1, 1}, {0, 1}, {0, 0}},  // up
      {{0, 0}, {0, 1}, {1, 1}, {1, 0}},  // down
  };
  const auto& uv = kUv[static_cast<int>(dir)];
  float xs[4] = {r.x, r.x + r.w, r.x + r.w, r.x}, ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
  for (int k : {0, 1, 2, 0, 2, 3}) {
    V v = base;
    v.x = xs[k], v.y = ys[k], v.u = uv[k][0], v.v = uv[k][1];
    vertices_.push_back(v);
  }
}

void UiBatch::text_line(std::string_view text, float x, float baseline, float px, const Color& c) {
  if (!font_ || !font_->loaded()) return;
  float pen = x;
  for (uint32_t cp : FontAtlas::decode(text)) {
    GlyphQuad q = font_->glyph(cp, px, pen);
    PixelRect r{q.x0, baseline + q.y0, q.x1 - q.x0, q.y1 - q.y0};
    quad(r, q.u0, q.v0, q.u1, q.v1, c, 1, 0, 0);
  }
}

void UiBatch::text_box(std::string_view text, const PixelRect& r, float px, const Color& c,
                       int align) {
  if (!font_ || !font_->loaded() || text.empty()) return;
  TextSetting set = fit_text(*font_, text, r.w, r.h, px);
  px = set.px;
  const std::vector<std::string>& lines = set.lines;
  float lh = font_->line_height(px);
  float total = lh * static_cast<float>(lines.size());
  float top = r.y + (r.h - total) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = font_->measure(lines[i], px);
    float x = align < 0 ? r.x : align > 0 ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
    float baseline = top + lh * static_cast<float>(i) + font_->ascent(px) +
                     (lh - (font_->ascent(px) - font_->descent(px))) * 0.5f;
    text_line(lines[i], x, baseline, px, c);
  }
}

void UiBatch::flush(int width, int height) {
  if (vertices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  program_.set("u_screen", static_cast<float>(width), static_cast<float>(height));
  program_.set("u_font", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_tex_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(V)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  vertices_.clear();
}

}  // namespace rr::app
