#include "app/ui/ui_batch.hpp"

#include <cmath>

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/render/color_byte.hpp"
#include "app/render/shaders.hpp"
#include "app/ui/text_fit.hpp"

namespace rr::app {

namespace {

constexpr size_t kKinds = static_cast<size_t>(UiBatch::Kind::Count);

float kind_of(UiBatch::Kind k) {
  return static_cast<float>(static_cast<int>(k));
}

// One source for every kind, the kind chosen by a define.
std::string fragment_source(UiBatch::Kind kind) {
  return "#version 330 core\n#define UI_KIND " + std::to_string(static_cast<int>(kind)) + "\n" +
         shaders::kUiFragment;
}

bool overlaps(const UiBatch::QuadBox& a, const UiBatch::QuadBox& b) {
  // A pixel of margin: two quads that only touch never share a pixel, but rounding to the
  // rasteriser's grid must not make them.
  constexpr float m = 1.0f;
  return a.x0 < b.x1 + m && b.x0 < a.x1 + m && a.y0 < b.y1 + m && b.y0 < a.y1 + m;
}

}  // namespace

UiBatch::UiBatch() = default;

UiBatch::~UiBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (font_tex_) glDeleteTextures(1, &font_tex_);
}

bool UiBatch::init(const FontAtlas& font) {
  font_ = &font;
  for (size_t k = 0; k < kKinds; ++k) {
    std::string fs = fragment_source(static_cast<Kind>(k));
    if (!programs_[k].build("ui" + std::to_string(k), shaders::kUiVertex, fs.c_str())) return false;
  }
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
  attr(3, 3, GL_FLOAT, false, offsetof(V, kind));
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
  warm_up();
  return true;
}

void UiBatch::bind_state() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_tex_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiBatch::warm_up() {
  // A software rasteriser compiles a program's code for the pipeline's state at its first draw:
  // tens of milliseconds, which would fall on the frame where a kind first shows (an arrow at
  // the edge when a rival leaves the view). One empty triangle of each kind, drawn into the
  // window's own framebuffer with the batch's own state, takes that off the frames.
  bind_state();
  const V none[3] = {};
  glBufferData(GL_ARRAY_BUFFER, sizeof none, none, GL_STREAM_DRAW);
  for (GlProgram& program : programs_) {
    program.use();
    program.set("u_screen", 1.0f, 1.0f);
    program.set("u_font", 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

UiBatch::V UiBatch::styled_vertex(const Color& c, float kind, float radius, float border, float w,
                                  float h) {
  return V{0,
           0,
           0,
           0,
           color_byte_rounded(c.r),
           color_byte_rounded(c.g),
           color_byte_rounded(c.b),
           color_byte_rounded(c.a),
           kind,
           radius,
           border,
           w,
           h};
}

void UiBatch::quad(const PixelRect& r, float u0, float v0, float u1, float v1, const Color& c,
                   float kind, float radius, float border) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0.002f) return;
  V a = styled_vertex(c, kind, radius, border, r.w, r.h);
  a.x = r.x, a.y = r.y, a.u = u0, a.v = v0;
  V b = a, d = a, e = a;
  b.x = r.x + r.w, b.u = u1;
  d.x = r.x + r.w, d.y = r.y + r.h, d.u = u1, d.v = v1;
  e.y = r.y + r.h, e.v = v1;
  for (const V& v : {a, b, d, a, d, e}) vertices_.push_back(v);
}

void UiBatch::turned(float cx, float cy, float w, float h, float angle, const Color& c, float kind,
                     float radius) {
  if (w <= 0 || h <= 0 || c.a <= 0.002f) return;
  float ca = std::cos(angle), sa = std::sin(angle);
  // Corners in the quad's own frame, with their texture coordinates.
  const float corners[4][4] = {
      {-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 1}, {-0.5f, 0.5f, 0, 1}};
  const V base = styled_vertex(c, kind, radius, 0, w, h);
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
  turned(cx, cy, w, h, angle, c, kind_of(radius > 0 ? Kind::Rounded : Kind::Plain), radius);
}

void UiBatch::triangle_turned(float cx, float cy, float w, float h, float angle, const Color& c) {
  turned(cx, cy, w, h, angle, c, kind_of(Kind::Triangle), 0);
}

void UiBatch::line(float x0, float y0, float x1, float y1, float width, const Color& c) {
  float dx = x1 - x0, dy = y1 - y0;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  turned((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, len, width, std::atan2(dy, dx), c,
         kind_of(Kind::Plain), 0);
}

void UiBatch::rect(const PixelRect& r, const Color& c, float radius, float border) {
  // On whole pixels an edge needs no smoothing, and moving it by under half a pixel does not
  // show: the rectangle becomes flat fills, the cheapest pixels to blend. A border, or a shape
  // too thin to keep its look when snapped, keeps the shaded kinds.
  float x0 = std::round(r.x), y0 = std::round(r.y);
  float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  float w = x1 - x0, h = y1 - y0;
  if (border > 0 || r.w < 4 || r.h < 4 || w <= 0 || h <= 0) {
    Kind kind = radius > 0 || border > 0 ? Kind::Rounded : Kind::Plain;
    quad(r, 0, 0, 1, 1, c, kind_of(kind), radius, border);
    return;
  }
  float fill = kind_of(Kind::Fill);
  float rr = std::min({radius, w * 0.5f, h * 0.5f});
  if (rr < 1) {
    quad({x0, y0, w, h}, 0, 0, 1, 1, c, fill, 0, 0);
    return;
  }
  // The pieces tile the rectangle without overlapping, so each pixel blends once: the band
  // between the corners' rows, the strips between the corners, then the corners.
  quad({x0, y0 + rr, w, h - 2 * rr}, 0, 0, 1, 1, c, fill, 0, 0);
  quad({x0 + rr, y0, w - 2 * rr, rr}, 0, 0, 1, 1, c, fill, 0, 0);
  quad({x0 + rr, y1 - rr, w - 2 * rr, rr}, 0, 0, 1, 1, c, fill, 0, 0);
  corner(x0 + rr, y0 + rr, rr, -1, -1, c);
  corner(x1 - rr, y0 + rr, rr, 1, -1, c);
  corner(x0 + rr, y1 - rr, rr, -1, 1, c);
  corner(x1 - rr, y1 - rr, rr, 1, 1, c);
}

void UiBatch::corner(float cx, float cy, float radius, float sx, float sy, const Color& c) {
  if (c.a <= 0.002f) return;
  // A quarter of the disc quad: its texture coordinates run from the centre (0.5) outward.
  V base = styled_vertex(c, kind_of(Kind::Disc), 0, 0, 2 * radius, 2 * radius);
  const float xs[2] = {cx, cx + sx * radius}, ys[2] = {cy, cy + sy * radius};
  const float us[2] = {0.5f, 0.5f + sx * 0.5f}, vs[2] = {0.5f, 0.5f + sy * 0.5f};
  const int corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (const auto& k : corners) {
    V v = base;
    v.x = xs[k[0]], v.y = ys[k[1]], v.u = us[k[0]], v.v = vs[k[1]];
    vertices_.push_back(v);
  }
}

void UiBatch::disc(const PixelRect& r, const Color& c) {
  quad(r, 0, 0, 1, 1, c, kind_of(Kind::Disc), 0, 0);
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
         kind_of(Kind::Triangle),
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
    quad(r, q.u0, q.v0, q.u1, q.v1, c, kind_of(Kind::Glyph), 0, 0);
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

void UiBatch::order_runs(const std::vector<QuadBox>& quads, std::vector<Run>& runs) {
  for (Run& r : runs) r.quads.clear();
  size_t used = 0;
  for (uint32_t q = 0; q < quads.size(); ++q) {
    const QuadBox& box = quads[q];
    size_t target = used;
    if (used > 0 && runs[used - 1].kind == box.kind) {
      // The run drawn last may take anything of its kind (a text's next glyph).
      target = used - 1;
    } else {
      // The last run holding a quad this one overlaps: it must be drawn in or after that run.
      size_t after = 0;
      for (size_t r = used; r-- > 0;) {
        const std::vector<uint32_t>& in = runs[r].quads;
        if (overlaps(box, runs[r].bounds) && std::any_of(in.begin(), in.end(), [&](uint32_t o) {
              return overlaps(box, quads[o]);
            })) {
          after = r;
          break;
        }
      }
      for (size_t r = after; r < used; ++r)
        if (runs[r].kind == box.kind) {
          target = r;
          break;
        }
    }
    if (target == used) {
      if (runs.size() == used) runs.emplace_back();
      runs[used].kind = box.kind;
      runs[used].bounds = box;
      ++used;
    }
    Run& run = runs[target];
    run.quads.push_back(q);
    run.bounds.x0 = std::min(run.bounds.x0, box.x0),
    run.bounds.y0 = std::min(run.bounds.y0, box.y0);
    run.bounds.x1 = std::max(run.bounds.x1, box.x1),
    run.bounds.y1 = std::max(run.bounds.y1, box.y1);
  }
  runs.resize(used);
}

void UiBatch::flush(int width, int height) {
  last_draws_ = 0;
  last_area_ = 0;
  if (vertices_.empty()) return;
  // Each quad is six vertices, its corners among them.
  boxes_.clear();
  for (size_t i = 0; i + 6 <= vertices_.size(); i += 6) {
    QuadBox b{vertices_[i].x, vertices_[i].y, vertices_[i].x, vertices_[i].y,
              static_cast<Kind>(static_cast<int>(vertices_[i].kind + 0.5f))};
    for (size_t k = i + 1; k < i + 6; ++k) {
      b.x0 = std::min(b.x0, vertices_[k].x), b.x1 = std::max(b.x1, vertices_[k].x);
      b.y0 = std::min(b.y0, vertices_[k].y), b.y1 = std::max(b.y1, vertices_[k].y);
    }
    float cw = std::max(0.0f, std::min(b.x1, static_cast<float>(width)) - std::max(b.x0, 0.0f));
    float ch = std::max(0.0f, std::min(b.y1, static_cast<float>(height)) - std::max(b.y0, 0.0f));
    last_area_ += static_cast<double>(cw) * static_cast<double>(ch);
    boxes_.push_back(b);
  }
  order_runs(boxes_, runs_);
  ordered_.clear();
  for (const Run& r : runs_)
    for (uint32_t q : r.quads)
      ordered_.insert(ordered_.end(), vertices_.begin() + q * 6, vertices_.begin() + q * 6 + 6);

  bind_state();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(V)),
               ordered_.data(), GL_STREAM_DRAW);
  GLint first = 0;
  for (const Run& r : runs_) {
    GlProgram& program = programs_[static_cast<size_t>(r.kind)];
    program.use();
    program.set("u_screen", static_cast<float>(width), static_cast<float>(height));
    if (r.kind == Kind::Glyph) program.set("u_font", 0);
    GLsizei count = static_cast<GLsizei>(r.quads.size() * 6);
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
    ++last_draws_;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  vertices_.clear();
}

}  // namespace rr::app
