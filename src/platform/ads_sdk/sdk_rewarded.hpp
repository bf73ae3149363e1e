// A rewarded ad object for one ad unit (see sdk_full_screen_ad.hpp). A show raises Opening, then
// UserEarnedReward when the user has watched enough, then Closed; or FailedToShow.
#pragma once

#include "platform/ads_sdk/sdk_full_screen_ad.hpp"
#include "platform/ads_sdk/sdk_reward.hpp"

namespace rr {

class SdkRewarded : public SdkFullScreenAd {
 public:
  using SdkFullScreenAd::SdkFullScreenAd;

  SdkEvent<const SdkReward&> UserEarnedReward;
};

}  // namespace rr
