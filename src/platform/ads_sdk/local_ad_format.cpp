#include "platform/ads_sdk/local_ad_format.hpp"

namespace rr {

LocalAdFormat banner_format(SdkBannerKind kind) {
  switch (kind) {
    case SdkBannerKind::MediumRectangle:
      return LocalAdFormat::MediumRectangleBanner;
    case SdkBannerKind::Smart:
      return LocalAdFormat::SmartBanner;
    case SdkBannerKind::Adaptive:
      return LocalAdFormat::AdaptiveBanner;
    case SdkBannerKind::Standard:
      break;
  }
  return LocalAdFormat::StandardBanner;
}

const char* local_ad_format_name(LocalAdFormat format) {
  switch (format) {
    case LocalAdFormat::Interstitial:
      return "interstitial";
    case LocalAdFormat::Rewarded:
      return "rewarded";
    case LocalAdFormat::RewardedInterstitial:
      return "rewarded interstitial";
    case LocalAdFormat::StandardBanner:
      return "banner";
    case LocalAdFormat::MediumRectangleBanner:
      return "medium rectangle banner";
    case LocalAdFormat::SmartBanner:
      return "smart banner";
    case LocalAdFormat::AdaptiveBanner:
      return "adaptive banner";
  }
  return "unknown";
}

}  // namespace rr
