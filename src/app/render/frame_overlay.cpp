/*
 * Builds a text panel of frame timings, finds a free spot for it and draws it. The drawing
 * function gets the panel's size from the window height, has it moved clear of the rectangles in
 * `avoid`, then formats the lines and hands the backdrop and the text to the batch. One scale,
 * taken from the height, sizes box, margins and text, so a change to the line spacing must be made
 * for both box and text.
 */
#include "app/render/frame_overlay.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/render/hud_clearance.hpp"
#include "app/ui/palette.hpp"

namespace rr::app {

namespace {

// Two lines above the passes (rates, quality) and one below (how they were timed).
constexpr size_t kLines = kPassCount + 3;

// A window 720 high gives 1 and 1080 gives 1.5; from 540 down it stays at 0.75 so the text remains
// readable.
float overlay_scale(int height) {
  return std::max(0.75f, static_cast<float>(height) / 720.0f);
}

}  // namespace

PixelRect frame_overlay_box(int height) {
  float k = overlay_scale(height);
  return {6 * k, 6 * k, 300 * k, 20 * k * static_cast<float>(kLines) + 10 * k};
}

PixelRect frame_overlay_place(const PixelRect& box, const PixelRect& screen,
                              const std::vector<PixelRect>& avoid, float step) {
  auto clear = [&](const PixelRect& r) {
    for (const PixelRect& a : avoid)
      if (overlaps(r, a)) return false;
    return true;
  };
  float m = box.x;  // the margin kept from the window's edges
  float left = screen.x + m, right = screen.x + screen.w - box.w - m;
  float top = screen.y + m, bottom = screen.y + screen.h - box.h - m;
  // The left corners come first, top before bottom, then the right ones.
  for (float x : {left, right})
    for (float y : {top, bottom})
      if (PixelRect r{x, y, box.w, box.h}; clear(r)) return r;
  // A step of zero or less would keep the search below from ever ending.
  step = std::max(step, 1.0f);
  for (float x : {left, right})
    for (float y = top; y <= bottom; y += step)
      if (PixelRect r{x, y, box.w, box.h}; clear(r)) return r;
  return {left, top, box.w, box.h};
}

void draw_frame_overlay(UiBatch& batch, int width, int height, const FrameStats& stats,
                        const PassTimes& passes, const char* timing, float scale, Quality quality,
                        const std::vector<PixelRect>& avoid) {
  float k = overlay_scale(height);
  PixelRect box = frame_overlay_place(frame_overlay_box(height),
                                      {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                      avoid, 8 * k);
  float px = 15 * k, line = 20 * k, x = box.x + 6 * k, y = box.y + 4 * k;
  char text[160];
  std::snprintf(text, sizeof text, "%.0f fps  p50 %.1f ms  p99 %.1f ms", stats.fps(),
                stats.percentile(0.5), stats.percentile(0.99));
  std::string lines[kLines];
  lines[0] = text;
  std::snprintf(text, sizeof text, "quality %s  scale %.2f", quality_name(quality),
                static_cast<double>(scale));
  lines[1] = text;
  for (size_t i = 0; i < kPassCount; ++i) {
    std::snprintf(text, sizeof text, "%-8s %5.2f ms", pass_name(static_cast<Pass>(i)), passes[i]);
    // What the HUD's cost follows on a software renderer: the pixels its quads cover.
    if (static_cast<Pass>(i) == Pass::Hud)
      std::snprintf(text, sizeof text, "%-8s %5.2f ms  %d draws %.0fk px", pass_name(Pass::Hud),
                    passes[i], batch.last_draws(), batch.last_area() / 1000);
    lines[i + 2] = text;
  }
  lines[kLines - 1] = timing;
  batch.rect(box, palette::with_alpha(palette::kShadow, 0.6f), 6 * k);
  for (const std::string& l : lines) {
    // At scale 1 the first line is passed a y 19 below the box's top.
    y += line;
    batch.text_line(l, x, y - 5 * k, px, palette::kInk);
  }
}

}  // namespace rr::app
