// The F3 overlay: frames per second, the median and 99th-percentile frame of the last seconds,
// the scene's scale and quality, and the passes' ms with how they were timed (the HUD's with its
// last draw calls and covered pixels), in the window's top-left corner.
#pragma once

#include "app/render/frame_stats.hpp"
#include "app/render/pass_timer.hpp"
#include "app/render/render_quality.hpp"
#include "app/ui/ui_batch.hpp"

namespace rr::app {

void draw_frame_overlay(UiBatch& batch, int width, int height, const FrameStats& stats,
                        const PassTimes& passes, const char* timing, float scale, Quality quality);

}  // namespace rr::app
