#include "app/render/page_ratio.hpp"

#include <algorithm>

namespace rr::app {

namespace {
// The ratios a canvas steps down through; never under one pixel a CSS pixel.
constexpr float kSteps[] = {3.0f, 2.0f, 1.5f, 1.0f};
}  // namespace

PageRatio::PageRatio(float device_ratio) : ratio_(device_ratio > 1.0f ? device_ratio : 1.0f) {}

bool PageRatio::update(bool missed, bool scene_at_floor) {
  if (!missed || !scene_at_floor) {
    missed_ = 0;
    return false;
  }
  if (++missed_ < kMissedFrames) return false;
  missed_ = 0;
  for (float step : kSteps) {
    if (step < ratio_) {
      ratio_ = step;
      return true;
    }
  }
  return false;
}

}  // namespace rr::app
