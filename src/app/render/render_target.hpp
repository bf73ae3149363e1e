// An offscreen framebuffer (a colour texture, depth and stencil): screenshots and benchmarks, so
// the picture does not depend on the window's size or on the display, and the scene drawn below
// the window's size, then stretched over it from the texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/render/gl.hpp"

namespace rr::app {

struct Image8 {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
  // The pixel at (x, y) from the top-left; zeros outside.
  const uint8_t* at(int x, int y) const {
    static const uint8_t kNone[4] = {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= width || y >= height) return kNone;
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool ok() const { return ok_; }
  void bind() const;
  GLuint framebuffer() const { return fbo_; }
  GLuint colour_texture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Image8 read() const;

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_, height_;
  bool ok_ = false;
};

// The pixels drawn into `framebuffer` (0: the window's back buffer, before the swap), top row
// first.
Image8 read_framebuffer(GLuint framebuffer, int width, int height);

// Writes an RGBA image as PNG; false when the file cannot be written.
bool write_png(const std::string& path, const Image8& image);

}  // namespace rr::app
