// A colour channel (0..1, clamped) as a byte: cut down for vertex colours, rounded for the UI.
#pragma once

#include <algorithm>
#include <cstdint>

namespace rr::app {

inline uint8_t color_byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

inline uint8_t color_byte_rounded(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace rr::app
