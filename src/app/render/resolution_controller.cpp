#include "app/render/resolution_controller.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {
// Over this share of the budget the scale shrinks; under the lower share it may grow.
constexpr double kHigh = 0.92, kLow = 0.7;
constexpr double kAim = 0.85;    // a shrink aims a little under budget
constexpr int kCalmFrames = 30;  // half a second at 60 fps before growing
constexpr float kGrowStep = 0.05f;
// A scale below full size must save this share of the full frame beyond its stretch: the model
// is rough, and a scale that only breaks even is a blurrier picture for nothing.
constexpr double kPayMargin = 0.06;
// Frames in a row over budget before it shrinks: a lone slow frame (a program compiled on first
// use, a burst of sparks) says nothing about the frames to come.
constexpr int kSlowFrames = 3;
// Scaled frames within budget before one full-size frame is tried: the model cannot tell the
// frame's fixed work (the HUD, the game's step, the present) from its pixels, so only a frame at
// full size says whether full size fits. A try that does not fit waits twice as long for the
// next, up to kMaxProbeWait.
constexpr int kMaxProbeWait = 1440;
}  // namespace

double ResolutionController::predicted_ms(double full_ms, float scale) const {
  double s = scale;
  return full_ms * s * s + (scale < kMaxScale ? stretch_ms_ : 0);
}

float ResolutionController::largest_paying_scale(double full_ms) const {
  if (!(full_ms > 0)) return 0;
  if (stretch_ms_ <= 0) return kMaxScale;
  double share = 1 - stretch_ms_ / full_ms - kPayMargin;  // of the full frame's pixel cost
  if (share <= 0) return 0;
  auto s = static_cast<float>(std::sqrt(share));
  return s >= kMinScale ? std::min(s, kMaxScale) : 0;
}

float ResolutionController::update(double work_ms) {
  if (!(work_ms > 0) || !(budget_ms_ > 0)) return scale_;
  // What this frame says a full-size frame costs: its pixels' share grown to the whole window.
  double scaled = scale_ < kMaxScale ? stretch_ms_ : 0;
  double pixels = std::max(work_ms - scaled, work_ms * 0.1);
  double full_ms = pixels / (static_cast<double>(scale_) * scale_);
  float top = largest_paying_scale(full_ms);
  if (probe_from_ > 0) {
    // The frame of a full-size try: kept if it fit, else straight back to where it was.
    float from = probe_from_;
    probe_from_ = 0;
    if (work_ms > budget_ms_ * kHigh) {
      probe_wait_ = std::min(kMaxProbeWait, probe_wait_ * 2);
      calm_ = slow_ = 0;
      return scale_ = from;
    }
    probe_wait_ = kFirstProbeWait;
  }
  if (work_ms > budget_ms_ * kHigh) {
    calm_ = 0;
    steady_ = 0;
    if (++slow_ < kSlowFrames) return scale_;
    slow_ = 0;
    if (top <= 0) return scale_ = kMaxScale;  // no smaller picture is any faster
    double room = budget_ms_ * kAim - stretch_ms_;
    double want = room > 0 ? std::sqrt(room / full_ms) : 0;
    want = std::min({want, static_cast<double>(top), static_cast<double>(scale_) - 0.02});
    scale_ = std::clamp(static_cast<float>(want), kMinScale, kMaxScale);
    return scale_;
  }
  slow_ = 0;
  if (scale_ < kMaxScale && ++steady_ >= probe_wait_) {
    steady_ = calm_ = 0;
    probe_from_ = scale_;
    return scale_ = kMaxScale;
  }
  if (work_ms < budget_ms_ * kLow || (scale_ < kMaxScale && full_ms < budget_ms_ * kAim)) {
    if (++calm_ >= kCalmFrames) {
      calm_ = 0;
      float next = std::min(kMaxScale, scale_ + kGrowStep);
      // Between the largest paying scale and full size a frame costs more than at full size:
      // full size once it fits, else stay.
      if (next > top) next = full_ms < budget_ms_ * kAim || top <= 0 ? kMaxScale : top;
      scale_ = next;
    }
  } else {
    calm_ = 0;
  }
  return scale_;
}

}  // namespace rr::app
