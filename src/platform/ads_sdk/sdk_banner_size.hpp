// Banner sizes in density-independent pixels. The adaptive and smart sizes are worked out by the
// SDK from the screen (see MobileAdsSdk::SdkAdaptiveBannerSize and MobileAdsSdk::smart_banner).
#pragma once

#include <cstdint>

namespace rr {

enum class SdkBannerKind : int32_t { Standard, MediumRectangle, Smart, Adaptive };

struct SdkBannerSize {
  SdkBannerKind kind = SdkBannerKind::Standard;
  int32_t width = 320;
  int32_t height = 50;

  static constexpr SdkBannerSize Banner() { return {SdkBannerKind::Standard, 320, 50}; }
  static constexpr SdkBannerSize MediumRectangle() {
    return {SdkBannerKind::MediumRectangle, 300, 250};
  }
  friend bool operator==(const SdkBannerSize&, const SdkBannerSize&) = default;
};

// Asks the adaptive size for the full width of the screen.
inline constexpr int32_t kSdkFullWidth = -1;

}  // namespace rr
