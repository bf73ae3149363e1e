/*
 * Maps a banner size kind to its local format; Standard and any value outside the listed cases end
 * at StandardBanner.
 */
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

}  // namespace rr
