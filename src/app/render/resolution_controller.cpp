#include "app/render/resolution_controller.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {
// Over this share of the budget the scale shrinks; under the lower share it may grow.
constexpr double kHigh = 0.92, kLow = 0.7;
constexpr int kCalmFrames = 30;  // half a second at 60 fps before growing
constexpr float kGrowStep = 0.05f;
}  // namespace

float ResolutionController::update(double work_ms) {
  if (!(work_ms > 0) || !(budget_ms_ > 0)) return scale_;
  if (work_ms > budget_ms_ * kHigh) {
    calm_ = 0;
    // The cost grows with the pixel count, the square of the scale; aim a little under budget.
    double want = scale_ * std::sqrt(budget_ms_ * 0.85 / work_ms);
    scale_ =
        std::clamp(static_cast<float>(std::min<double>(want, scale_ - 0.02)), kMinScale, kMaxScale);
  } else if (work_ms < budget_ms_ * kLow) {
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
