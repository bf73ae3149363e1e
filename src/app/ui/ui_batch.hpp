// Collects UI quads (rounded rectangles, discs, triangles and glyphs) and draws them in one pass
// with one texture, the font atlas.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/render/gl_program.hpp"
#include "app/ui/font_atlas.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

enum class Pointing { Right, Left, Up, Down };

class UiBatch {
 public:
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Compiles the program and uploads the font; false when either fails.
  bool init(const FontAtlas& font);
  // The font texts are set in, to measure them before drawing.
  const FontAtlas& font() const { return *font_; }

  void rect(const PixelRect& r, const Color& c, float radius = 0, float border = 0);
  void disc(const PixelRect& r, const Color& c);
  void triangle(const PixelRect& r, const Color& c, Pointing dir);
  // A rectangle of `w` x `h` (rounded by `radius`) centred on (cx, cy) and turned by `angle`
  // radians clockwise on the screen; a triangle the same, pointing along its length at angle 0
  // to the right, so an angle of -pi/2 points up.
  void rect_turned(float cx, float cy, float w, float h, float angle, const Color& c,
                   float radius = 0);
  void triangle_turned(float cx, float cy, float w, float h, float angle, const Color& c);
  // A line `width` pixels wide from (x0, y0) to (x1, y1).
  void line(float x0, float y0, float x1, float y1, float width, const Color& c);
  // One line with its baseline at `baseline`, starting at `x`.
  void text_line(std::string_view text, float x, float baseline, float px, const Color& c);
  // Text inside a rectangle: wrapped at its width, lines centred vertically, aligned -1/0/1.
  void text_box(std::string_view text, const PixelRect& r, float px, const Color& c, int align);

  // Draws everything collected onto a `width` x `height` target and empties the batch.
  void flush(int width, int height);
  size_t quad_count() const { return vertices_.size() / 6; }

 private:
  struct V {
    float x, y, u, v;
    uint8_t r, g, b, a;
    float mode, radius, border, w, h;
  };
  // A vertex's colour and shape fields; the caller places it and sets its texture coordinates.
  static V styled_vertex(const Color& c, float mode, float radius, float border, float w, float h);
  void turned(float cx, float cy, float w, float h, float angle, const Color& c, float mode,
              float radius);
  void quad(const PixelRect& r, float u0, float v0, float u1, float v1, const Color& c, float mode,
            float radius, float border);
  std::vector<V> vertices_;
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, font_tex_ = 0;
  const FontAtlas* font_ = nullptr;
};

}  // namespace rr::app
