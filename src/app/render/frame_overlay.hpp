// The F3 overlay: frames per second, the median and 99th-percentile frame of the last seconds,
// the scene's scale and quality, and the passes' ms with how they were timed (the HUD's with its
// last draw calls and covered pixels), where it hides none of the HUD and the radar.
#pragma once

#include <vector>

#include "app/render/frame_stats.hpp"
#include "app/render/pass_timer.hpp"
#include "app/render/render_quality.hpp"
#include "app/ui/ui_batch.hpp"

namespace rr::app {

// The overlay's box on a window `height` pixels high.
PixelRect frame_overlay_box(int height);
// Where a box goes on `screen`: the first corner, else the first place down its left then its
// right edge (tried every `step` pixels), that meets none of `avoid`; the top-left corner when
// nothing is clear.
PixelRect frame_overlay_place(const PixelRect& box, const PixelRect& screen,
                              const std::vector<PixelRect>& avoid, float step);

void draw_frame_overlay(UiBatch& batch, int width, int height, const FrameStats& stats,
                        const PassTimes& passes, const char* timing, float scale, Quality quality,
                        const std::vector<PixelRect>& avoid);

}  // namespace rr::app
