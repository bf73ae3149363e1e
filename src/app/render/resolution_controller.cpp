#include "app/render/resolution_controller.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {
// Over this share of the budget the scale shrinks; under the lower share it may grow.
constexpr double kHigh = 0.92, kLow = 0.7;
constexpr int kCalmFrames = 30;  // half a second at 60 fps before growing
constexpr float kGrowStep = 0.05f;
// Frames in a row over budget before it shrinks: a lone slow frame (a program compiled on first
// use, a burst of sparks) says nothing about the frames to come.
constexpr int kSlowFrames = 3;
}  // namespace

float ResolutionController::update(double work_ms) {
  if (!(work_ms > 0) || !(budget_ms_ > 0)) return scale_;
  if (work_ms > budget_ms_ * kHigh) {
    calm_ = 0;
    if (++slow_ < kSlowFrames) return scale_;
    slow_ = 0;
    // The cost grows with the pixel count, the square of the scale; aim a little under budget.
    double want = scale_ * std::sqrt(budget_ms_ * 0.85 / work_ms);
    scale_ =
        std::clamp(static_cast<float>(std::min<double>(want, scale_ - 0.02)), kMinScale, kMaxScale);
    return scale_;
  }
  slow_ = 0;
  if (work_ms < budget_ms_ * kLow) {
    if (++calm_ >= kCalmFrames) {
      calm_ = 0;
      scale_ = std::min(kMaxScale, scale_ + kGrowStep);
    }
  } else {
    calm_ = 0;
  }
  return scale_;
}

}  // namespace rr::app
