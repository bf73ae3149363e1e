// A delivered rewarded interstitial. The SDK hands it over through a load completion (see
// MobileAdsSdk::LoadRewardedInterstitial). Show on the main thread; events on the SDK's threads.
#pragma once

#include <functional>
#include <string>

#include "platform/ads_sdk/sdk_ad_value.hpp"
#include "platform/ads_sdk/sdk_event.hpp"
#include "platform/ads_sdk/sdk_load_failure.hpp"
#include "platform/ads_sdk/sdk_reward.hpp"

namespace rr {

class SdkRewardedInterstitial {
 public:
  using EarnedReward = std::function<void(const SdkReward&)>;

  explicit SdkRewardedInterstitial(std::string ad_unit_id) : ad_unit_id_(std::move(ad_unit_id)) {}
  virtual ~SdkRewardedInterstitial() = default;
  SdkRewardedInterstitial(const SdkRewardedInterstitial&) = delete;
  SdkRewardedInterstitial& operator=(const SdkRewardedInterstitial&) = delete;

  // Presented, then (on the SDK's thread) `on_user_earned_reward`, then Dismissed; or
  // FailedToPresent, also when this ad has already been presented once.
  virtual void Show(EarnedReward on_user_earned_reward) = 0;

  const std::string& ad_unit_id() const { return ad_unit_id_; }

  SdkEvent<const SdkLoadFailure&> FailedToPresent;
  SdkEvent<> Presented;
  SdkEvent<> Dismissed;
  SdkEvent<const SdkAdValue&> Paid;

 private:
  std::string ad_unit_id_;
};

}  // namespace rr
