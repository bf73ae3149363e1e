#include "app/ui/boot_loading_bar.hpp"

#include <algorithm>

#include "app/ui/palette.hpp"
#include "app/ui/ui_batch.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/front_end_hooks.hpp"

namespace rr::app {

void BootLoadingBar::update(Engine& engine) {
  std::optional<float> total = boot_countdown(engine);
  if (!total) {
    started_.reset();
    progress_.reset();
    return;
  }
  // The call was made during the frame just run, whose time the clock shows now.
  double now = engine.time().time;
  if (!started_) started_ = now;
  progress_ = std::clamp(static_cast<float>((now - *started_) / *total), 0.0f, 1.0f);
}

PixelRect BootLoadingBar::track(const PixelRect& area, int height) {
  const float k = std::max(0.5f, static_cast<float>(height) / 720.0f);
  float w = std::min(area.w * 0.6f, 560 * k), h = 16 * k;
  // Just below the middle, where the loading cover says "Loading..." and the splash is bare.
  return {area.cx() - w * 0.5f, area.cy() + 62 * k, w, h};
}

void BootLoadingBar::draw(UiBatch& batch, const PixelRect& area, int height) const {
  if (!progress_) return;
  PixelRect t = track(area, height);
  float r = t.h * 0.5f;
  batch.rect({t.x - 3, t.y - 3, t.w + 6, t.h + 6}, palette::kPanelRaised, r + 3);
  float w = std::max(t.h, t.w * *progress_);
  batch.rect({t.x, t.y, w, t.h}, palette::kAccent, r);
}

}  // namespace rr::app
