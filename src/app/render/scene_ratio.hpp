// How many pixels a window unit the 3D scene may have. A phone's display has three pixels a point
// and its GPU cannot fill a scene at all of them sixty times a second: the scene is held to a
// ratio its GPU can (the HUD's texts and edges keep every pixel), and the resolution controller
// picks its scale under that.
#pragma once

namespace rr::app {

// The pixels a CSS pixel a page's scene is drawn at, at most, by default.
inline constexpr float kPageSceneRatio = 1.0f;

// The share of a drawable `drawable_w` pixels across, on a window `window_w` units across, that
// holds the scene at no more than `ratio` pixels a unit: 1 where the display has no more (or the
// sizes are not known yet).
float scene_ratio_share(int drawable_w, int window_w, float ratio);

}  // namespace rr::app
