// The kinds of ad a local SDK (scripted or simulated) tells apart when it answers a request. The
// banner kinds differ by size, so one ad unit can be scripted separately per banner kind.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ads_sdk/sdk_banner_size.hpp"

namespace rr {

enum class LocalAdFormat : int32_t {
  Interstitial,
  Rewarded,
  RewardedInterstitial,
  StandardBanner,
  MediumRectangleBanner,
  SmartBanner,
  AdaptiveBanner,
};

LocalAdFormat banner_format(SdkBannerKind kind);

// What the network answers one request with.
struct LocalAnswer {
  bool fill = true;
  std::string failure_text;  // the failure's text form when !fill
};

// One request the local SDK received, in order (tests and scenarios read them).
struct LocalAdRequest {
  LocalAdFormat format;
  std::string ad_unit_id;
};

}  // namespace rr
