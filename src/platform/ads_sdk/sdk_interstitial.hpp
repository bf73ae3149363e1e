// A full-screen interstitial ad object for one ad unit (see sdk_full_screen_ad.hpp).
#pragma once

#include "platform/ads_sdk/sdk_full_screen_ad.hpp"

namespace rr {

class SdkInterstitial : public SdkFullScreenAd {
 public:
  using SdkFullScreenAd::SdkFullScreenAd;
};

}  // namespace rr
