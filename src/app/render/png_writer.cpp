// The one translation unit that holds stb_image_write's implementation.
#include "app/render/render_target.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace rr::app {

// Refuses an empty image before the library sees it. Rows are packed without padding, so the
// stride is width * 4: a 100-pixel-wide image steps 400 bytes from one row to the next.
bool write_png(const std::string& path, const Image8& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4) != 0;
}

}  // namespace rr::app
