// A rewarded ad object for one ad unit. Calls on the main thread; events on the SDK's threads.
#pragma once

#include <string>

#include "platform/ads_sdk/sdk_event.hpp"
#include "platform/ads_sdk/sdk_load_failure.hpp"
#include "platform/ads_sdk/sdk_request.hpp"
#include "platform/ads_sdk/sdk_reward.hpp"

namespace rr {

class SdkRewarded {
 public:
  explicit SdkRewarded(std::string ad_unit_id) : ad_unit_id_(std::move(ad_unit_id)) {}
  virtual ~SdkRewarded() = default;
  SdkRewarded(const SdkRewarded&) = delete;
  SdkRewarded& operator=(const SdkRewarded&) = delete;

  virtual void Load(const SdkRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Opening, then UserEarnedReward when the user has watched enough, then Closed; or FailedToShow.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  const std::string& ad_unit_id() const { return ad_unit_id_; }

  SdkEvent<> Loaded;
  SdkEvent<const SdkLoadFailure&> FailedToLoad;
  SdkEvent<> Opening;
  SdkEvent<const SdkLoadFailure&> FailedToShow;
  SdkEvent<const SdkReward&> UserEarnedReward;
  SdkEvent<> Closed;

 private:
  std::string ad_unit_id_;
};

}  // namespace rr
