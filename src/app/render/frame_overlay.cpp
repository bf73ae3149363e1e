/*
 * Formats the frame statistics into text rows, then draws a translucent panel and the rows over
 * it. Rows are gathered first because the panel's height follows from their number.
 */
#include "app/render/frame_overlay.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/ui/palette.hpp"

namespace rr::app {

void draw_frame_overlay(UiBatch& batch, int, int height, const FrameStats& stats,
                        const PassTimes& passes, const char* timing, float scale, Quality quality) {
  // Sizes are designed for a height of 720: 1080 gives k = 1.5, and anything under 540 stays at
  // 0.75 to remain readable.
  float k = std::max(0.75f, static_cast<float>(height) / 720.0f);
  float px = 15 * k, line = 20 * k, x = 12 * k, y = 10 * k;
  char text[160];
  std::snprintf(text, sizeof text, "%.0f fps  p50 %.1f ms  p99 %.1f ms", stats.fps(),
                stats.percentile(0.5), stats.percentile(0.99));
  // Two rows above the passes and the timing note below them.
  constexpr size_t kLines = kPassCount + 3;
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
  // Copied into a std::string, so timing must not be null.
  lines[kLines - 1] = timing;
  batch.rect({x - 6 * k, y - 4 * k, 300 * k, line * static_cast<float>(kLines) + 10 * k},
             palette::with_alpha(palette::kShadow, 0.6f), 6 * k);
  // y moves down before each row is drawn, so it marks the row's lower edge.
  for (const std::string& l : lines) {
    y += line;
    batch.text_line(l, x, y - 5 * k, px, palette::kInk);
  }
}

}  // namespace rr::app
