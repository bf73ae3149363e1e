/*
 * Derives banner sizes from the stored screen size and runs the frame step that lets a subclass
 * deliver its events first.
 */
#include "platform/ads_sdk/mobile_ads_sdk.hpp"

#include <algorithm>

namespace rr {

MobileAdsSdk::MobileAdsSdk() : queue_(std::make_shared<SdkMainThreadQueue>()) {}

SdkBannerSize MobileAdsSdk::SdkAdaptiveBannerSize(int32_t width) const {
  // Zero and negative widths also mean full width. A 400-wide portrait banner gets 400 * 50 / 320
  // = 62; a 1280 by 720 screen gives 108, clamped to 90.
  const int32_t w = width == kSdkFullWidth || width <= 0 ? screen_width_ : width;
  const bool portrait = screen_height_ >= screen_width_;
  // Taller in portrait, flatter in landscape, never below the standard banner's height.
  const int32_t h =
      portrait ? std::clamp(w * 50 / 320, 50, 90) : std::clamp(screen_height_ * 15 / 100, 32, 90);
  return {SdkBannerKind::Adaptive, w, h};
}

SdkBannerSize MobileAdsSdk::smart_banner() const {
  const int32_t h = screen_height_ <= 400 ? 32 : (screen_height_ <= 720 ? 50 : 90);
  return {SdkBannerKind::Smart, screen_width_, h};
}

void MobileAdsSdk::set_screen_size(int32_t width, int32_t height) {
  screen_width_ = std::max(1, width);
  screen_height_ = std::max(1, height);
}

size_t MobileAdsSdk::frame_step(double unscaled_dt) {
  // Must precede the drain, so that actions posted here run in this frame.
  before_drain(unscaled_dt);
  return queue_->drain();
}

}  // namespace rr
