// Stretches the part of an offscreen target the scene was drawn in over the whole bound
// framebuffer: one textured triangle sampling the nearest texel (the target's filter). On a
// software rasteriser this costs less than a scaled glBlitFramebuffer, and half what filtered
// sampling costs.
#pragma once

#include "app/render/gl_program.hpp"
#include "app/render/render_target.hpp"

namespace rr::app {

class Upscaler {
 public:
  Upscaler() = default;
  ~Upscaler();
  Upscaler(const Upscaler&) = delete;
  Upscaler& operator=(const Upscaler&) = delete;

  // Needs a current context; false (and a log line) if the program does not build.
  bool init();
  // Draws the lower-left `w` x `h` of `source` over the bound framebuffer's `width` x `height`.
  void draw(const RenderTarget& source, int w, int h, int width, int height);

 private:
  GlProgram program_;
  GLuint vao_ = 0;
};

}  // namespace rr::app
