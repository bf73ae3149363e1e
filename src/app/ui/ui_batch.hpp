// Collects UI quads (rounded rectangles, discs, triangles and glyphs) and draws them in one pass
// with one texture, the font atlas: one program per kind of quad, each kind's quads drawn together
// where the order of drawing cannot show.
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
  // The last flush's draw calls (one per run of a kind) and the pixels its quads covered.
  int last_draws() const { return last_draws_; }
  double last_area() const { return last_area_; }

  // What a quad is, each with its own program. A Fill has its edges on whole pixels, so it
  // needs no edge of its own: an upright rectangle is one, and a rounded one without a border
  // is fills with a quarter disc at each corner.
  enum class Kind : uint8_t { Rounded, Glyph, Disc, Triangle, Plain, Fill, Count };
  // A quad's place and kind, for ordering the draw.
  struct QuadBox {
    float x0, y0, x1, y1;
    Kind kind;
  };
  struct Run {
    Kind kind;
    std::vector<uint32_t> quads;  // indices into the quads as collected, in drawing order
    QuadBox bounds;               // round all of them
  };
  // Groups quads into runs of one kind, drawn in order, so that wherever two quads overlap the
  // one collected later is drawn later: the picture is the same as drawing them one by one.
  static void order_runs(const std::vector<QuadBox>& quads, std::vector<Run>& runs);

 private:
  struct V {
    float x, y, u, v;
    uint8_t r, g, b, a;
    float kind, radius, border, w, h;
  };
  void bind_state();
  // One empty draw per program, so none is compiled for its state on a frame of the game.
  void warm_up();
  // A vertex's colour and shape fields; the caller places it and sets its texture coordinates.
  static V styled_vertex(const Color& c, float kind, float radius, float border, float w, float h);
  void turned(float cx, float cy, float w, float h, float angle, const Color& c, float kind,
              float radius);
  void quad(const PixelRect& r, float u0, float v0, float u1, float v1, const Color& c, float kind,
            float radius, float border);
  // The quarter of a disc of `radius` centred on (cx, cy) toward (sx, sy), each -1 or 1.
  void corner(float cx, float cy, float radius, float sx, float sy, const Color& c);
  std::vector<V> vertices_, ordered_;
  std::vector<QuadBox> boxes_;
  std::vector<Run> runs_;
  GlProgram programs_[static_cast<size_t>(Kind::Count)];
  int last_draws_ = 0;
  double last_area_ = 0;
  GLuint vao_ = 0, vbo_ = 0, font_tex_ = 0;
  const FontAtlas* font_ = nullptr;
};

}  // namespace rr::app
