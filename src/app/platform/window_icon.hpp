// The window's icon: the game's icon as raw RGBA pixels, compiled in from dist/icons so that the
// window has it wherever the binary runs.
#pragma once

namespace rr::app {

inline constexpr int kWindowIconSize = 64;
extern const unsigned char kWindowIconRgba[kWindowIconSize * kWindowIconSize * 4];

}  // namespace rr::app
